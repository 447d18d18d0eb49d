#pragma once
// The music module's platform on Windows: winmm's mciSendStringA, mciGetErrorStringA, PlaySoundA
// and waveOutGetNumDevs. Holds no state.

#include "shell/music/core/music_platform.h"

namespace tobrelle::music {

class WinmmMusicPlatform final : public MusicPlatform {
 public:
  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override;
  bool GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) override;
  bool PlayWaveSound(const char* sound, std::uint32_t flags) override;
  std::uint32_t WaveOutDeviceCount() override;
};

}  // namespace tobrelle::music
