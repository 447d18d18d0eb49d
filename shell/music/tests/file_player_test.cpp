/*
 * Runs the MP3 and WAV side of MusicModule against a scripted platform and checks the exact
 * command strings, buffer lengths and flags that reach it. A test sets the answers, calls methods
 * of music.file, then compares the recorded calls in order. TakeCommands hands out the MCI strings
 * sent since its last call, while platform.calls keeps growing, so an index into calls counts from
 * the platform's first call.
 */
#include "shell/music/core/file_player.h"

#include <gtest/gtest.h>

#include "shell/music/core/music_module.h"
#include "shell/music/tests/scripted_music_platform.h"

namespace tobrelle::music {
namespace {

using testing::MciAnswer;
using testing::MusicCall;
using testing::ScriptedMusicPlatform;
using Commands = std::vector<std::string>;

class FilePlayerTest : public ::testing::Test {
 protected:
  // Must stay above music: members are built in order of declaration, and music is built from it.
  ScriptedMusicPlatform platform;
  MusicModule music{platform};
};

TEST_F(FilePlayerTest, StartMp3OpensThePathInQuotesAndPlaysItOnce) {
  const std::string paths[] = {
      "C:\\Music\\tune.mp3",
      "C:\\My Music\\two words.Mp3",       // blanks stay inside the quotes
      "C:\\Music\\TUNE.MP3",
      "C:\\\x89\xB9\x8A\x79\\\x95\x5C.mp3",  // "音楽\表.mp3": a trail byte 5C is no separator to MCI
  };
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    // A new pair for each path hides the fixture's members, so calls[0] and calls[1] belong to
    // this path.
    ScriptedMusicPlatform platform;
    MusicModule music{platform};
    music.file.StartMp3(paths[i]);
    ASSERT_EQ(platform.calls.size(), 2u) << i;
    EXPECT_EQ(platform.calls[0].text, "open \"" + paths[i] + "\" type MPEGVideo Alias MP3Play") << i;
    EXPECT_EQ(platform.calls[1].text, "play MP3Play") << i;
    for (const auto& call : platform.calls) {
      EXPECT_FALSE(call.hasBuffer) << i;
      EXPECT_EQ(call.length, 0u) << i;
    }
  }
}

TEST_F(FilePlayerTest, AFailedOpenPlaysNothing) {
  // As the default this code would answer a play too, and that play would still be recorded, so
  // the single expected command shows that StartMp3 stops after the open.
  platform.defaultAnswer = {275, ""};  // file not found
  music.file.StartMp3("C:\\Music\\gone.mp3");
  EXPECT_EQ(platform.TakeCommands(), Commands{"open \"C:\\Music\\gone.mp3\" type MPEGVideo Alias MP3Play"});
}

TEST_F(FilePlayerTest, APathWithAQuoteIsNeverSent) {
  // The quote would close the file name and hand the rest to MCI as keywords.
  music.file.StartMp3("C:\\x.mp3\" type waveaudio alias other wait\" .mp3");
  music.file.StartMp3("\"");
  EXPECT_TRUE(platform.calls.empty());
}

// The cases pin a case-sensitive match on the first seven bytes: "playing still" passes, "Playing"
// differs at byte one and "play" ends too early.
TEST_F(FilePlayerTest, IsMp3PlayingAsksIntoThe30ByteBuffer) {
  struct Case {
    MciAnswer mode;
    bool playing;
  };
  const Case cases[] = {
      {{0, "playing"}, true},
      {{0, "playing still"}, true},
      {{0, "Playing"}, false},
      {{0, "play"}, false},
      {{0, "playin"}, false},   // six bytes agree, the seventh is the end of the reply
      {{0, "playinX"}, false},  // six bytes agree, the seventh differs
      {{0, "stopped"}, false},
      {{0, "paused"}, false},
      {{0, "not ready"}, false},
      {{0, ""}, false},
      {{263, ""}, false},  // not open
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ScriptedMusicPlatform platform;
    MusicModule music{platform};
    platform.answers["status MP3Play mode"] = cases[i].mode;
    EXPECT_EQ(music.file.IsMp3Playing(), cases[i].playing) << i;
    ASSERT_EQ(platform.calls.size(), 1u) << i;
    EXPECT_EQ(platform.calls[0].text, "status MP3Play mode") << i;
    EXPECT_TRUE(platform.calls[0].hasBuffer) << i;
    EXPECT_EQ(platform.calls[0].length, 30u) << i;
  }
}

TEST_F(FilePlayerTest, AnMp3IsStartedAgainFromZeroWhenFoundNotPlaying) {
  // One second ticks over a file that ends after the second tick; then the device stops answering.
  platform.answerQueues["status MP3Play mode"] = {
      {0, "playing"}, {0, "playing"}, {0, "stopped"}, {0, "playing"}, {263, ""}};
  // Neither open nor play has a scripted answer, so both get the default code 0 and the status
  // queue stays full for the ticks.
  music.file.StartMp3("C:\\Music\\tune.mp3");
  EXPECT_EQ(platform.TakeCommands(),
            (Commands{"open \"C:\\Music\\tune.mp3\" type MPEGVideo Alias MP3Play", "play MP3Play"}));
  const Commands quiet = {"status MP3Play mode"};
  const Commands restart = {"status MP3Play mode", "stop MP3Play", "play MP3Play from 0"};
  // One row for each queued answer: "stopped" on the third tick brings the restart, and code 263
  // with its empty reply on the fifth counts as not playing, so it restarts as well.
  const Commands expected[] = {quiet, quiet, restart, quiet, restart};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    music.file.RestartMp3IfEnded();
    EXPECT_EQ(platform.TakeCommands(), expected[i]) << "tick " << i;
  }
  music.file.CloseMp3();
  EXPECT_EQ(platform.TakeCommands(), (Commands{"stop MP3Play", "close MP3Play"}));
  // Calls already handed out by TakeCommands are still here, so this covers start, restarts and
  // close. Status queries are skipped because they pass a reply buffer.
  for (const auto& call : platform.calls) {
    if (call.text != "status MP3Play mode") {
      EXPECT_EQ(call.length, 0u) << call.text;
    }
  }
}

TEST_F(FilePlayerTest, TheWavLoopIsAsyncAndLoopingWhenThereIsAWaveDevice) {
  music.file.StartWavLoop("C:\\Music\\loop.wav");
  music.file.StopWav();
  // Three calls in all: the device count belongs to StartWavLoop, and StopWav does not ask for it
  // again.
  ASSERT_EQ(platform.calls.size(), 3u);
  EXPECT_EQ(platform.calls[0].kind, MusicCall::Kind::WaveDevices);
  EXPECT_EQ(platform.calls[1].kind, MusicCall::Kind::PlaySound);
  EXPECT_EQ(platform.calls[1].text, "C:\\Music\\loop.wav");
  EXPECT_EQ(platform.calls[1].flags, 9u);  // SND_ASYNC | SND_LOOP, no SND_FILENAME, no SND_NODEFAULT
  EXPECT_EQ(platform.calls[2].kind, MusicCall::Kind::PlaySound);
  EXPECT_TRUE(platform.calls[2].nullText);
  EXPECT_EQ(platform.calls[2].flags, 0u);
}

TEST_F(FilePlayerTest, NoWaveDeviceNoLoopAndStopIsHarmless) {
  platform.waveDevices = 0;
  music.file.StartWavLoop("C:\\Music\\loop.wav");
  music.file.StopWav();
  // The count of 0 ends StartWavLoop before any sound call, so the second entry is already
  // StopWav's null name.
  ASSERT_EQ(platform.calls.size(), 2u);
  EXPECT_EQ(platform.calls[0].kind, MusicCall::Kind::WaveDevices);
  EXPECT_TRUE(platform.calls[1].nullText);
}

}  // namespace
}  // namespace tobrelle::music
