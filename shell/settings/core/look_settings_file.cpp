/*
 * Loads and saves the four look settings as text values in one section of the settings file.
 * Loading takes each key by itself, so one bad value costs only that setting and leaves the others
 * as stored. Saving first brings the whole look within its ranges, then writes key after key.
 */
#include "shell/settings/core/look_settings_file.h"

#include <optional>

#include "shell/settings/core/settings_file.h"
#include "shell/settings/core/settings_file_format.h"
#include "visual/engine/look_text.h"

namespace tobrelle::shell {
namespace {

std::string ReadLookKey(PrivateProfile& profile, std::string_view key, const std::string& file) {
  return ReadIniValue(profile, std::string(kLookSection), std::string(key), file);
}

// Two different failures end in the same default: text that does not parse has no value to test,
// and a parsed number still has to pass the range.
std::int32_t WholeNumberOr(const std::string& text, const visual::LookRange& range) {
  const std::optional<std::int32_t> value = visual::ReadLookWholeNumber(text);
  return value ? range.Or(*value) : range.fallback;
}

}  // namespace

visual::LookSettings LoadLookSettings(const std::string& settingsFile, PrivateProfile& profile) {
  visual::LookSettings look;
  look.veils = WholeNumberOr(ReadLookKey(profile, kVeilsKey, settingsFile), visual::kVeilsRange);
  look.trail = WholeNumberOr(ReadLookKey(profile, kTrailKey, settingsFile), visual::kTrailRange);
  // The speed has a text form of its own, so it needs its own reader here and the matching writer
  // in SaveLookSettings; the range is applied to the converted number, not to the text.
  const std::optional<std::int32_t> speed =
      visual::ReadLookSpeedMultiplier(ReadLookKey(profile, kSpeedKey, settingsFile));
  look.speed = speed ? visual::kSpeedRange.Or(*speed) : visual::kSpeedRange.fallback;
  look.glow = WholeNumberOr(ReadLookKey(profile, kGlowKey, settingsFile), visual::kGlowRange);
  return look;
}

bool SaveLookSettings(const visual::LookSettings& look, const std::string& settingsFile,
                      PrivateProfile& profile) {
  const visual::LookSettings kept = visual::WithinRanges(look);
  const std::string section(kLookSection);
  // The && chain stops at the first failed write and does not undo the keys before it, so a
  // failure at the speed leaves veils and trail already changed in the file. SaveSettingsWhole
  // passes a copy for that reason.
  return WriteIniValue(profile, section, std::string(kVeilsKey), std::to_string(kept.veils), settingsFile) &&
         WriteIniValue(profile, section, std::string(kTrailKey), std::to_string(kept.trail), settingsFile) &&
         WriteIniValue(profile, section, std::string(kSpeedKey),
                       visual::WriteLookSpeedMultiplier(kept.speed), settingsFile) &&
         WriteIniValue(profile, section, std::string(kGlowKey), std::to_string(kept.glow), settingsFile);
}

}  // namespace tobrelle::shell
