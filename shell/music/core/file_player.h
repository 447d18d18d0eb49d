#pragma once
// The file music player: an MP3 through the MCI "MPEGVideo" device under the alias "MP3Play",
// restarted from its beginning whenever it is found not playing, or a WAV file that PlaySound loops
// without end.
//
// Show mode, for an MP3: StartMp3 at its start, then RestartMp3IfEnded at every tick of its 1000 ms
// timer (which runs even when the open failed), CloseMp3 at its end. For a WAV: StartWavLoop at its
// start and StopWav at its end; no timer. None of these reports anything.

#include <array>
#include <string>

#include "shell/music/core/music_platform.h"

namespace tobrelle::music {

// The flags of the endless WAV loop: asynchronous and looping, nothing else (9).
inline constexpr std::uint32_t kWavLoopFlags = kSoundAsync | kSoundLoop;

class FilePlayer {
 public:
  explicit FilePlayer(MusicPlatform& platform) : platform_(platform) {}
  FilePlayer(const FilePlayer&) = delete;
  FilePlayer& operator=(const FilePlayer&) = delete;

  // Opens the file under "MP3Play" and plays it once. The path goes in double quotes, so blanks are
  // fine; a path containing a double quote itself is not sent at all (it would end the quoted name
  // and turn the rest of the path into MCI keywords), so nothing plays, as for a file that fails to open.
  void StartMp3(const std::string& filePath);
  bool IsMp3Playing();
  void RestartMp3IfEnded();
  void CloseMp3();

  // Loops the sound when the system has a wave output device at all.
  void StartWavLoop(const std::string& filePath);
  // Stops whatever PlaySound plays for the process; harmless when nothing plays.
  void StopWav();

 private:
  MusicPlatform& platform_;
  std::array<char, 30> Mp3ModeBuffer{};
};

}  // namespace tobrelle::music
