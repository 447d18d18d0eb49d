#pragma once
// The shell's music module: the MCI channel, the CD player and the file player over one platform.
// The shell keeps exactly one for the whole process, next to its MusicSettings, with the platform
// it runs on (WinmmMusicPlatform in the programs), for example
//
//   WinmmMusicPlatform platform;            // process-wide, like the module's reply buffers
//   MusicModule music(platform);
//
// Show mode then calls, by MusicSettings::source and the music kind of filePath:
//   1 (audio CD):  music.cd.OpenCdAudio(), enable CdSupervision (200 ms);
//                  each tick: CdSupervision enabled = music.cd.SuperviseCdAudio(settings.repeatTrack);
//                  at the end, only while CdSupervision is enabled: music.cd.CloseCdAudio().
//   2, "MP3":      music.file.StartMp3(settings.filePath), enable Mp3Restart (1000 ms);
//                  each tick: music.file.RestartMp3IfEnded(); at the end: music.file.CloseMp3().
//   2, "WAV":      music.file.StartWavLoop(settings.filePath); at the end: music.file.StopWav().
// Everything runs on the shell's one thread; no call overlaps another.

#include "shell/music/core/cd_player.h"
#include "shell/music/core/file_player.h"
#include "shell/music/core/mci_channel.h"
#include "shell/music/core/music_platform.h"

namespace tobrelle::music {

struct MusicModule {
  explicit MusicModule(MusicPlatform& platform) : channel(platform), cd(channel, platform), file(platform) {}
  MusicModule(const MusicModule&) = delete;
  MusicModule& operator=(const MusicModule&) = delete;

  MciChannel channel;
  CdPlayer cd;
  FilePlayer file;
};

}  // namespace tobrelle::music
