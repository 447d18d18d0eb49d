#pragma once
// The shell's music choice. The shell keeps exactly one of these for the whole process: the
// start-up routine fills it once with LoadMusicSettings (settings_file.h), the settings dialog
// changes it and saves it with the look (SaveSettingsWhereKept, settings_save.h), and show mode and the music
// players only read it.

#include <cstdint>
#include <string>

namespace tobrelle::shell {

// Values of MusicSettings::source. Show mode plays nothing for any other value.
inline constexpr std::int16_t kNoMusic = 0;
inline constexpr std::int16_t kAudioCd = 1;
inline constexpr std::int16_t kMusicFile = 2;

struct MusicSettings {
  std::int16_t source = kNoMusic;
  // The CD track to keep repeating; 0 plays the disc through. Not range-checked: a track the disc
  // does not have simply never plays.
  std::int16_t repeatTrack = 0;
  // Full path of the MP3 or WAV file in the system's ANSI code page; empty for none. After loading,
  // either empty or a file that could be opened for reading at that moment.
  std::string filePath;

  friend bool operator==(const MusicSettings&, const MusicSettings&) = default;
};

}  // namespace tobrelle::shell
