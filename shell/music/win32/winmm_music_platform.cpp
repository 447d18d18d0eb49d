/*
 * Passes each call of the music module straight to the matching winmm function, turning its result
 * types into those of the platform interface.
 */
#include "shell/music/win32/winmm_music_platform.h"

#include <windows.h>
#include <mmsystem.h>

namespace tobrelle::music {

// PlayWaveSound hands its flags on unconverted, so the module's constants must equal winmm's.
static_assert(kSoundAsync == SND_ASYNC && kSoundLoop == SND_LOOP);

std::int32_t WinmmMusicPlatform::SendMciString(const char* command, char* reply, std::uint32_t replyLength) {
  return static_cast<std::int32_t>(mciSendStringA(command, reply, replyLength, nullptr));
}

bool WinmmMusicPlatform::GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) {
  return mciGetErrorStringA(static_cast<MCIERROR>(code), text, textLength) != FALSE;
}

bool WinmmMusicPlatform::PlayWaveSound(const char* sound, std::uint32_t flags) {
  return PlaySoundA(sound, nullptr, flags) != FALSE;
}

std::uint32_t WinmmMusicPlatform::WaveOutDeviceCount() { return waveOutGetNumDevs(); }

}  // namespace tobrelle::music
