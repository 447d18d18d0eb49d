#pragma once
// What the settings dialog decides, apart from any window: which mark a music choice shows, which
// controls it enables, the repeat list and its "##" texts, how the typed repeat text becomes a track
// number, and what Set writes. The Win32 dialog only carries these onto its controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_places.h"
#include "shell/settings/core/music_settings.h"
#include "shell/settings/core/settings_save.h"

namespace tobrelle::dialog {

// The three choices stand as index-matched mark and label pairs; the index is the source they select.
inline constexpr int kChoiceCount = 3;

struct ChoiceView {
  std::array<bool, kChoiceCount> selected{};  // the selected mark; none for a source outside 0..2
  bool repeatListEnabled = false;             // the CD track combo box: audio CD only
  bool fileButtonEnabled = false;             // the "..." button: music file only

  friend bool operator==(const ChoiceView&, const ChoiceView&) = default;
};

// What the controls show for a source, as the load step and every choice leave them.
ChoiceView ChoiceViewFor(std::int16_t source);

// A press on choice i (any mouse button): source becomes i. The repeat text and filePath stay.
ChoiceView SelectChoice(shell::MusicSettings& settings, int choice);

// The "##" format: empty for 0, otherwise the decimal number with a minus sign and no blank.
std::wstring TwoPlaceText(int value);

// The repeat list: 0 to 30 in the "##" format, that is "" followed by "1" ... "30".
std::vector<std::wstring> RepeatListItems();

// The typed repeat text as a track number: a decimal number with an optional sign and fraction, and
// blanks around it, rounded to the nearest whole number with a half going to the even neighbour
// ("2.5" -> 2, "3.5" -> 4). Anything else, the empty text included, is 0. A number whose rounded
// value does not fit 16 bits is 0 as well: it is no track a disc can have, and 0 is also what the
// loader makes of such a value in the file.
std::int16_t RepeatTrackFromText(std::wstring_view text);

// Set: takes repeatTrack from the repeat text, then writes source, repeatTrack and filePath as it is, each
// in the settings file's written form and in this order, and after them the look the look dialog kept,
// into the file the next start reads (settings_places.h). When it could be written nowhere, the dialog
// says so and stays open.
shell::SettingsSave SaveDialogChoice(shell::MusicSettings& settings, std::wstring_view repeatText,
                                     const common::LookSettings& look, const common::SettingsPlaces& places,
                                     common::SettingsFolders& folders);

}  // namespace tobrelle::dialog
