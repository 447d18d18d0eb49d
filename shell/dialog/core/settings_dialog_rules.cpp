/*
 * Turns dialog input into MusicSettings, and a Source into what the controls show. A choice goes
 * into Source at once, while the repeat text stays text until SaveDialogChoice parses it and hands
 * the settings on for writing. RepeatListItems and RepeatTrackFromText agree that the empty text
 * stands for 0.
 */
#include "shell/dialog/core/settings_dialog_rules.h"

#include <limits>

#include "shell/settings/core/decimal_number.h"
#include "shell/settings/core/settings_file.h"
#include "common/settings/core/settings_file_format.h"

namespace tobrelle::dialog {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Far beyond 16 bits, so that saturating here never changes whether a value fits.
constexpr std::int64_t kWholeLimit = 1'000'000'000;

}  // namespace

ChoiceView ChoiceViewFor(std::int16_t source) {
  ChoiceView view;
  // The bounds test keeps a Source outside the three choices from indexing past the array.
  if (source >= 0 && source < kChoiceCount) view.selected[static_cast<size_t>(source)] = true;
  view.repeatListEnabled = source == shell::kAudioCd;
  view.fileButtonEnabled = source == shell::kMusicFile;
  return view;
}

ChoiceView SelectChoice(shell::MusicSettings& settings, int choice) {
  settings.Source = static_cast<std::int16_t>(choice);
  return ChoiceViewFor(settings.Source);
}

std::wstring TwoPlaceText(int value) { return value == 0 ? std::wstring() : std::to_wstring(value); }

std::vector<std::wstring> RepeatListItems() {
  std::vector<std::wstring> items;
  for (int n = 0; n <= 30; ++n) items.push_back(TwoPlaceText(n));
  return items;
}

// Reads sign, whole digits and fraction in one pass and rounds the magnitude before the sign goes
// on, so "-3.5" gives -4 just as "3.5" gives 4. A digit on either side of the point is enough:
// "5." is 5 and ".5" is 0.
std::int16_t RepeatTrackFromText(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  bool anyDigit = false;
  std::int64_t whole = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    anyDigit = true;
    // The limit is tested before multiplying, so a digit string of any length cannot overflow.
    whole = whole >= kWholeLimit ? kWholeLimit : whole * 10 + (text[i] - L'0');
  }
  // The fraction only matters as below, at or above one half.
  int firstFractionDigit = 0;
  bool restNonZero = false;
  if (i < text.size() && text[i] == L'.') {
    bool first = true;
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      if (first) {
        firstFractionDigit = text[i] - L'0';
        first = false;
      } else if (text[i] != L'0') {
        restNonZero = true;
      }
    }
  }
  // Text left over after the number, as in "7x", makes the whole of it 0.
  if (!anyDigit || i != text.size()) return 0;
  const bool aboveHalf = firstFractionDigit > 5 || (firstFractionDigit == 5 && restNonZero);
  const bool exactlyHalf = firstFractionDigit == 5 && !restNonZero;
  if (aboveHalf || (exactlyHalf && whole % 2 == 1)) ++whole;
  const std::int64_t value = negative ? -whole : whole;
  // Tested after rounding: "32767.5" becomes 32768 and so gives 0, while "-32768.5" goes to the
  // even 32768 and is kept as -32768.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) return 0;
  return static_cast<std::int16_t>(value);
}

shell::SettingsSave SaveDialogChoice(shell::MusicSettings& settings, std::wstring_view repeatText,
                                     const common::LookSettings& look, const common::SettingsPlaces& places,
                                     common::PrivateProfile& profile, common::SettingsFolders& folders) {
  // This stays changed in the caller's settings even if the save fails.
  settings.RepeatTrack = RepeatTrackFromText(repeatText);
  return shell::SaveSettingsWhereKept(settings, look, places, profile, folders);
}

}  // namespace tobrelle::dialog
