#pragma once
// The settings file "Tobrelle.ini" beside the shell: the music in the section "Section", with three
// keys, and the look of the veils in a section of its own, "Look", which a file written before the
// look could be chosen does not have and which the music keys never meet.
// The key names are part of the file format and are the same bytes on every system: code page 932
// text, whatever the system's own ANSI code page is, so that a Western system reads and writes
// the very file a Japanese one does.

#include <string>
#include <string_view>

#include "common/program_names.h"

namespace tobrelle::common {

inline constexpr std::string_view kSettingsFileName = TOBRELLE_SETTINGS_FILE;
inline constexpr std::string_view kSettingsSection = "Section";

// "BGM区分": MusicSettings::Source.
inline constexpr std::string_view kSourceKey = "BGM\x8B\xE6\x95\xAA";
// "BGMﾘﾋﾟｰﾄ" (half-width katakana, one byte each): MusicSettings::RepeatTrack.
inline constexpr std::string_view kRepeatTrackKey = "BGM\xD8\xCB\xDF\xB0\xC4";
// "BGMﾌｧｲﾙ" (half-width katakana): MusicSettings::FilePath.
inline constexpr std::string_view kFilePathKey = "BGM\xCC\xA7\xB2\xD9";

// The look: each field under its row's key (common/look/look_fields.h), in its row's text form, the
// form the display mode's options take as well. Plain ASCII names.
inline constexpr std::string_view kLookSection = "Look";

// The settings file of a shell in the given folder (a path without a trailing "\").
std::string SettingsFilePath(std::string_view shellFolder);

}  // namespace tobrelle::common
