// What one supervision tick and one MP3 check cost the shell itself: the command strings, the reply
// copies and the decisions, with a device that answers at once (a real device's own time is not the
// shell's). Both run on the shell's only thread, every 200 ms and every second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "shell/music/core/music_module.h"

namespace {

using namespace tobrelle::music;

class InstantDevice final : public MusicPlatform {
 public:
  std::map<std::string, std::string, std::less<>> replies;

  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override {
    const auto found = replies.find(std::string_view(command));
    if (reply != nullptr && replyLength > 0) {
      const std::string& text = found == replies.end() ? empty_ : found->second;
      const std::size_t n = std::min<std::size_t>(text.size(), replyLength - 1);
      std::memcpy(reply, text.data(), n);
      reply[n] = '\0';
    }
    return 0;
  }
  bool GetMciErrorString(std::int32_t, char*, std::uint32_t) override { return false; }
  bool PlayWaveSound(const char*, std::uint32_t) override { return true; }
  std::uint32_t WaveOutDeviceCount() override { return 1; }

 private:
  std::string empty_;
};

InstantDevice CdDevice(const char* currentTrack, const char* mode) {
  InstantDevice device;
  device.replies["status cdaudio current track"] = currentTrack;
  device.replies["status cdaudio number of tracks"] = "10";
  device.replies["status cdaudio mode"] = mode;
  device.replies["status cdaudio position track 3"] = "03:00:00:00";
  return device;
}

// The usual tick: the disc plays on, three queries and nothing else.
void SuperviseWhilePlaying(benchmark::State& state) {
  InstantDevice device = CdDevice("3", "playing");
  MusicModule music(device);
  for (auto _ : state) benchmark::DoNotOptimize(music.cd.SuperviseCdAudio(3));
}
BENCHMARK(SuperviseWhilePlaying);

// The busiest tick: play ran into the next track, so the start of the track is asked for and played.
void SuperviseBackToTheTrack(benchmark::State& state) {
  InstantDevice device = CdDevice("4", "playing");
  MusicModule music(device);
  for (auto _ : state) benchmark::DoNotOptimize(music.cd.SuperviseCdAudio(3));
}
BENCHMARK(SuperviseBackToTheTrack);

void Mp3CheckWhilePlaying(benchmark::State& state) {
  InstantDevice device;
  device.replies["status MP3Play mode"] = "playing";
  MusicModule music(device);
  for (auto _ : state) music.file.RestartMp3IfEnded();
}
BENCHMARK(Mp3CheckWhilePlaying);

void Mp3CheckAndRestart(benchmark::State& state) {
  InstantDevice device;
  device.replies["status MP3Play mode"] = "stopped";
  MusicModule music(device);
  for (auto _ : state) music.file.RestartMp3IfEnded();
}
BENCHMARK(Mp3CheckAndRestart);

}  // namespace

BENCHMARK_MAIN();
