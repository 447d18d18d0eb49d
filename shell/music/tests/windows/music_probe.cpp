// tobrelle-music-probe: the music module on real winmm, for the tests under Wine. Every call that
// crosses the platform seam is printed with the host's wall-clock time in milliseconds, so that a
// test can line the program's steps up with the sound that was captured.
//
//   mp3 <path> <n> <ms>  StartMp3, RestartMp3IfEnded every 1000 ms until it has played the file from its start
//                        n times more (or for at most <ms>), one tick more, CloseMp3, 2 s of quiet
//   wav <path> <ms>      StartWavLoop, that long, StopWav, 2 s of quiet
//   query <command>...   QueryMci for each command, and SendMciCommand's reply for it
//   cd <repeat track>    OpenCdAudio, SuperviseCdAudio once, CloseCdAudio only if that answered true
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/music/core/music_module.h"
#include "shell/music/win32/winmm_music_platform.h"

namespace {

using namespace tobrelle::music;

long long WallMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return static_cast<long long>(ticks / 10000 - 11644473600000ULL);  // from 1601 to 1970, in ms
}

void Print(const std::string& text) {
  std::printf("%lld %s\n", WallMs(), text.c_str());
  std::fflush(stdout);
}

class ReportingPlatform final : public MusicPlatform {
 public:
  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override {
    const std::int32_t result = real_.SendMciString(command, reply, replyLength);
    if (std::strncmp(command, "play MP3Play from 0", 19) == 0) ++restarts;
    const std::string replied = reply != nullptr && replyLength > 0 ? std::string(reply, strnlen(reply, replyLength)) : "";
    Print("mci [" + std::string(command) + "] " + std::to_string(replyLength) + " -> " + std::to_string(result) + " [" +
          replied + "]");
    return result;
  }
  bool GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) override {
    const bool ok = real_.GetMciErrorString(code, text, textLength);
    Print("errortext " + std::to_string(code) + " -> " + std::to_string(ok ? 1 : 0));
    return ok;
  }
  bool PlayWaveSound(const char* sound, std::uint32_t flags) override {
    const bool ok = real_.PlayWaveSound(sound, flags);
    Print("playsound [" + std::string(sound ? sound : "(null)") + "] " + std::to_string(flags) + " -> " +
          std::to_string(ok ? 1 : 0));
    return ok;
  }
  std::uint32_t WaveOutDeviceCount() override {
    const std::uint32_t count = real_.WaveOutDeviceCount();
    Print("wavedevices " + std::to_string(count));
    return count;
  }

  int restarts = 0;  // "play ... from 0" commands so far: the file played again from its start

 private:
  WinmmMusicPlatform real_;
};

int Usage() {
  std::fprintf(stderr, "usage: see the comment at the top of music_probe.cpp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  ReportingPlatform platform;
  MusicModule music(platform);
  if (command == "mp3" && argc == 5) {
    const int wantedRestarts = std::atoi(argv[3]);
    const DWORD limitMs = static_cast<DWORD>(std::atoi(argv[4]));
    const DWORD start = GetTickCount();
    const auto sleepUntil = [&](DWORD offset) {
      const DWORD elapsed = GetTickCount() - start;
      if (elapsed < offset) Sleep(offset - elapsed);
    };
    Print("start");
    music.file.StartMp3(argv[2]);
    // Ticks on the schedule of show mode's 1000 ms timer. How long a pass plays depends on how fast the
    // machine decodes and the sound device takes the samples, so the run goes by restarts, not by time.
    DWORD tick = 1000;
    for (; tick <= limitMs && platform.restarts < wantedRestarts; tick += 1000) {
      sleepUntil(tick);
      music.file.RestartMp3IfEnded();
    }
    sleepUntil(tick);  // the last pass is under way when the file is closed
    Print("close");
    music.file.CloseMp3();
    Sleep(2000);
  } else if (command == "wav" && argc == 4) {
    Print("start");
    music.file.StartWavLoop(argv[2]);
    Sleep(static_cast<DWORD>(std::atoi(argv[3])));
    Print("stop");
    music.file.StopWav();
    Sleep(2000);
  } else if (command == "query" && argc >= 3) {
    for (int i = 2; i < argc; ++i) {
      std::string reply;
      const std::int32_t result = music.channel.SendMciCommand(argv[i], reply);
      Print("send " + std::to_string(result) + " [" + reply + "]");
      Print("query [" + music.channel.QueryMci(argv[i]) + "]");
    }
  } else if (command == "cd" && argc == 3) {
    music.cd.OpenCdAudio();
    const bool goesOn = music.cd.SuperviseCdAudio(static_cast<std::int16_t>(std::atoi(argv[2])));
    Print(std::string("supervise ") + (goesOn ? "1" : "0"));
    if (goesOn) music.cd.CloseCdAudio();
  } else {
    return Usage();
  }
  Print("end");
  return 0;
}
