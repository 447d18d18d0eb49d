#pragma once
// The one seam between the music module and the system: MCI command strings, their error texts,
// PlaySound and the count of wave output devices. On Windows it is winmm (winmm_music_platform.h);
// the native tests put a scripted stand-in or a simulated CD drive behind it.
//
// All texts are NUL-terminated byte strings in the system's ANSI code page.

#include <cstdint>

namespace tobrelle::music {

// PlaySound flags, as the platform defines them.
inline constexpr std::uint32_t kSoundAsync = 0x0001;
inline constexpr std::uint32_t kSoundLoop = 0x0008;

class MusicPlatform {
 public:
  virtual ~MusicPlatform() = default;

  // As mciSendStringA with no callback window: 0 on success, otherwise the MCI error code. The
  // device's reply lands in reply, cut to replyLength with its NUL; reply is null when replyLength
  // is 0, and the reply is then dropped.
  virtual std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) = 0;

  // As mciGetErrorStringA: the system's text for an MCI error code; false when it has none.
  virtual bool GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) = 0;

  // As PlaySoundA with no module handle; a null sound with flags 0 stops the process's sound.
  virtual bool PlayWaveSound(const char* sound, std::uint32_t flags) = 0;

  // As waveOutGetNumDevs.
  virtual std::uint32_t WaveOutDeviceCount() = 0;
};

}  // namespace tobrelle::music
