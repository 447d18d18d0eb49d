#include "shell/music/core/file_player.h"

#include <cstring>

namespace tobrelle::music {

void FilePlayer::StartMp3(const std::string& filePath) {
  if (filePath.find('"') != std::string::npos) return;
  const std::string open = "open \"" + filePath + "\" type MPEGVideo Alias MP3Play";
  if (platform_.SendMciString(open.c_str(), nullptr, 0) != 0) return;
  // No start, end or repeat: the file plays once, and the timer starts it again.
  platform_.SendMciString("play MP3Play", nullptr, 0);
}

bool FilePlayer::IsMp3Playing() {
  [[maybe_unused]] const std::int32_t result = platform_.SendMciString(
      "status MP3Play mode", Mp3ModeBuffer.data(), static_cast<std::uint32_t>(Mp3ModeBuffer.size()));
  return std::memcmp(Mp3ModeBuffer.data(), "playing", 7) == 0;
}

void FilePlayer::RestartMp3IfEnded() {
  // Ended (stopped), or a device that cannot answer: either way, from the start again.
  if (IsMp3Playing()) return;
  platform_.SendMciString("stop MP3Play", nullptr, 0);
  platform_.SendMciString("play MP3Play from 0", nullptr, 0);
}

void FilePlayer::CloseMp3() {
  platform_.SendMciString("stop MP3Play", nullptr, 0);
  platform_.SendMciString("close MP3Play", nullptr, 0);
}

void FilePlayer::StartWavLoop(const std::string& filePath) {
  if (platform_.WaveOutDeviceCount() == 0) return;
  platform_.PlayWaveSound(filePath.c_str(), kWavLoopFlags);
}

void FilePlayer::StopWav() { platform_.PlayWaveSound(nullptr, 0); }

}  // namespace tobrelle::music
