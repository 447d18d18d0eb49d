/*
 * Holds the settings dialog's decisions as functions over MusicSettings and plain text. A choice
 * changes the source at once, while the repeat text is parsed only on saving.
 */
#include "shell/dialog/core/settings_dialog_rules.h"

#include <limits>

#include "common/settings/core/settings_file_format.h"
#include "common/text/plain_text.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::dialog {
namespace {

}  // namespace

ChoiceView ChoiceViewFor(std::int16_t source) {
  ChoiceView view;
  // A source outside the range, such as -1, leaves no mark selected instead of indexing past the
  // array.
  if (source >= 0 && source < kChoiceCount) view.selected[static_cast<size_t>(source)] = true;
  view.repeatListEnabled = source == shell::kAudioCd;
  view.fileButtonEnabled = source == shell::kMusicFile;
  return view;
}

ChoiceView SelectChoice(shell::MusicSettings& settings, int choice) {
  settings.source = static_cast<std::int16_t>(choice);
  return ChoiceViewFor(settings.source);
}

std::wstring TwoPlaceText(int value) { return value == 0 ? std::wstring() : std::to_wstring(value); }

std::vector<std::wstring> RepeatListItems() {
  std::vector<std::wstring> items;
  for (int n = 0; n <= 30; ++n) items.push_back(TwoPlaceText(n));
  return items;
}

// Blanks are trimmed first, then the text must pass as ASCII and as a number before it is rounded.
std::int16_t RepeatTrackFromText(std::wstring_view text) {
  // A character beyond ASCII is never a blank or a digit: such a text is no number.
  const std::optional<std::string> ascii = common::AsciiOnly(common::TrimBlanks(text));
  const std::optional<common::NumberText> number = ascii ? common::SplitNumber(*ascii) : std::nullopt;
  if (!number) return 0;
  // Held at the module's limit, far beyond 16 bits, so that holding never changes whether a value fits.
  const std::int64_t value = common::RoundHalfToEven(*number);
  // Checked after rounding and before the cast: 32767.4 becomes 32767 and is kept, but 32767.5
  // rounds to the even 32768 and gives 0.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(value);
}

shell::SettingsSave SaveDialogChoice(shell::MusicSettings& settings, std::wstring_view repeatText,
                                     const common::LookSettings& look, const common::SettingsPlaces& places,
                                     common::SettingsFolders& folders) {
  // Set before the save, so the settings keep the new track even when writing fails.
  settings.repeatTrack = RepeatTrackFromText(repeatText);
  return shell::SaveSettingsWhereKept(settings, look, places, folders);
}

}  // namespace tobrelle::dialog
