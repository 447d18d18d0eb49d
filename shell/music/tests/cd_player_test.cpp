/*
 * Checks the CD player by the exact MCI commands it sends, the answer of each supervision tick and
 * the track then heard. The player runs inside a whole MusicModule, so its commands pass through
 * the real MciChannel. The CdPlayerTest cases mostly give Run a table of ticks for a simulated
 * drive whose clock moves only through Advance; the CdSupervision cases set a scripted device's
 * replies by command text. TakeCommands hands over the commands logged since it was last called,
 * so setup that sends commands of its own must empty the log before the ticks are compared.
 */
#include "shell/music/core/cd_player.h"

#include <gtest/gtest.h>

#include "shell/music/core/music_module.h"
#include "shell/music/tests/scripted_music_platform.h"
#include "shell/music/tests/simulated_cd_drive.h"

namespace tobrelle::music {
namespace {

using testing::MciAnswer;
using testing::ScriptedMusicPlatform;
using testing::SimulatedCdDrive;
using Commands = std::vector<std::string>;

// These texts must match the player's own letter for letter: they are both the expected commands
// and the keys under which the scripted device finds its replies.
const std::string kCurrentTrack = "status cdaudio current track";
const std::string kNumberOfTracks = "status cdaudio number of tracks";
const std::string kMode = "status cdaudio mode";
// The three queries every tick with a readable disc begins with.
const Commands kQueries = {kCurrentTrack, kNumberOfTracks, kMode};

// The full command list of a tick that goes on to play: QueriesThen({"play cdaudio"}) gives four
// commands, the three queries first, since the player decides on a play only after the mode query.
Commands QueriesThen(const Commands& more) {
  Commands all = kQueries;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Something that happens to the drive just before a tick.
enum class Event { None, Pause, Stop, RemoveDisc, RefusePlays, AcceptPlays };

// One row of a supervision table: what happens before the tick, then what must be seen after it.
// The commands are compared as a whole list, so an extra, missing or reordered query fails the
// row.
struct Tick {
  int advanceMs;     // time since the previous tick (or since the device was opened)
  Event event;
  Commands commands; // what the tick sends, in order
  bool answer;       // go on supervising?
  int heardTrack;    // the track the drive plays after the tick; 0 when silent
};

class CdPlayerTest : public ::testing::Test {
 protected:
  // Taking the commands here also empties the log, so the first tick is compared without the two
  // opening commands. A failed ASSERT leaves only this function; the test itself runs on.
  void Open() {
    music.cd.OpenCdAudio();
    ASSERT_EQ(drive.TakeCommands(), (Commands{"open cdaudio", "set cdaudio time format tmsf"}));
  }

  // Runs the ticks as show mode does: each one after its time has passed, until one answers false.
  void Run(std::int16_t repeatTrack, const std::vector<Tick>& ticks) {
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const Tick& tick = ticks[i];
      // Time passes before the event, so a Pause or Stop strikes at the end of the interval, with
      // the disc having played until then.
      drive.Advance(tick.advanceMs);
      switch (tick.event) {
        case Event::None: break;
        case Event::Pause: drive.Pause(); break;
        case Event::Stop: drive.Stop(); break;
        case Event::RemoveDisc: drive.RemoveDisc(); break;
        // Stays in force over later ticks until AcceptPlays lifts it.
        case Event::RefusePlays: drive.RefusePlays(true); break;
        case Event::AcceptPlays: drive.RefusePlays(false); break;
      }
      const bool answer = music.cd.SuperviseCdAudio(repeatTrack);
      EXPECT_EQ(drive.TakeCommands(), tick.commands) << "tick " << i;
      EXPECT_EQ(answer, tick.answer) << "tick " << i;
      // A paused or stopped drive still has a current track, so Playing is asked first and silence
      // counts as 0.
      EXPECT_EQ(drive.Playing() ? drive.CurrentTrack() : 0, tick.heardTrack) << "tick " << i;
      // A false answer is final for show mode, so it may stand only in the last row; rows left
      // over after it mean the player gave up too soon.
      if (!answer) {
        ASSERT_EQ(i + 1, ticks.size()) << "supervision ended early";
      }
    }
  }

  // The drive stands before the module because the module keeps a reference to it: members are
  // built in this order and destroyed in reverse.
  SimulatedCdDrive drive;
  MusicModule music{drive};
};

TEST_F(CdPlayerTest, RepeatNonePlaysTheDiscThroughAndStartsAgainWhenItStops) {
  // Play begins at the first tick, so the later ticks fall at 200 and 400 ms (track 1), 600 and
  // 800 ms (track 2) and 1000 ms, where both 500 ms tracks are over and the stopped mode brings a
  // new play.
  drive.InsertDisc({500, 500});
  Open();
  Run(0, {
             {200, Event::None, QueriesThen({"play cdaudio"}), true, 1},  // stopped after opening
             {200, Event::None, kQueries, true, 1},
             {200, Event::None, kQueries, true, 1},
             {200, Event::None, kQueries, true, 2},
             {200, Event::None, kQueries, true, 2},
             {200, Event::None, QueriesThen({"play cdaudio"}), true, 1},  // the end of the disc
             {200, Event::None, kQueries, true, 1},
         });
}

TEST_F(CdPlayerTest, RepeatThreeOnTenTracksComesBackWhenTrackFourBegins) {
  drive.InsertDisc({2000, 2000, 1000, 2000, 2000, 2000, 2000, 2000, 2000, 2000});
  Open();
  const Commands playThree = QueriesThen({"status cdaudio position track 3", "play cdaudio from 03:00:00:00"});
  Run(3, {
             {200, Event::None, playThree, true, 3},  // stopped in track 1
             {200, Event::None, kQueries, true, 3},
             {200, Event::None, kQueries, true, 3},
             {200, Event::None, kQueries, true, 3},
             {200, Event::None, kQueries, true, 3},
             {200, Event::None, playThree, true, 3},  // 1000 ms in: track 4 has begun
             {200, Event::None, kQueries, true, 3},
         });
  // Track 3 starts at 4000 ms, after two tracks of 2000 ms, and one tick of 200 ms has passed
  // since the second play.
  EXPECT_EQ(drive.PositionMs(), 4000 + 200);
}

TEST_F(CdPlayerTest, RepeatTheLastTrackStartsItAgainWhenTheDiscStops) {
  // With 400 ms a track, the second tick after the play finds the disc at its end. The reply then
  // names track 1 and the mode is stopped, and either one would be enough to start track 10 again.
  drive.InsertDisc(std::vector<int>(10, 400));
  Open();
  const Commands playTen = QueriesThen({"status cdaudio position track 10", "play cdaudio from 10:00:00:00"});
  Run(10, {
              {200, Event::None, playTen, true, 10},
              {200, Event::None, kQueries, true, 10},
              {200, Event::None, playTen, true, 10},  // the disc ended and the drive went back to track 1
              {200, Event::None, kQueries, true, 10},
          });
}

TEST_F(CdPlayerTest, RepeatTheTrackThatPlaysSendsOnlyTheQueries) {
  drive.InsertDisc({1000, 1000, 1000});
  Open();
  std::array<char, 16> ignored{};
  // Sent to the drive directly, past the player, so that track 2 is already playing at the first
  // tick; the log is then emptied of it.
  drive.SendMciString("play cdaudio from 02:00:00:00", ignored.data(), ignored.size());
  drive.TakeCommands();
  Run(2, {
             {200, Event::None, kQueries, true, 2},
             {200, Event::None, kQueries, true, 2},
         });
}

TEST_F(CdPlayerTest, RepeatTheTrackTheDriveStoppedInStartsItAgain) {
  drive.InsertDisc({1000, 1000, 1000});
  Open();
  const Commands playOne = QueriesThen({"status cdaudio position track 1", "play cdaudio from 01:00:00:00"});
  Run(1, {
             {200, Event::None, playOne, true, 1},  // stopped in track 1 after opening
             {200, Event::None, kQueries, true, 1},
             {200, Event::Stop, playOne, true, 1},  // stopped by someone else, still in track 1
             {200, Event::None, kQueries, true, 1},
         });
}

TEST_F(CdPlayerTest, RepeatATrackTheDiscDoesNotHaveKeepsFailingSilently) {
  drive.InsertDisc(std::vector<int>(10, 2000));
  Open();
  // The position query's failure text goes into the play command as its start. The drive refuses
  // that play, the player drops the result and still answers true, so the same five commands come
  // back at each tick.
  const Commands refused = QueriesThen({"status cdaudio position track 12", "play cdaudio from Error:282"});
  Run(12, {
              {200, Event::None, refused, true, 0},
              {200, Event::None, refused, true, 0},
              {200, Event::None, refused, true, 0},
          });
}

TEST_F(CdPlayerTest, ANegativeRepeatTrackAsksForItWithItsMinusSign) {
  drive.InsertDisc(std::vector<int>(3, 2000));
  Open();
  // Only 0 means no track to repeat; -1 takes the repeating path and is written out as it stands.
  Run(-1, {{200, Event::None, QueriesThen({"status cdaudio position track -1", "play cdaudio from Error:282"}), true, 0}});
}

TEST_F(CdPlayerTest, NoDiscEndsSupervisionAtTheFirstTick) {
  Open();
  // The first failing query ends the tick, so neither the number of tracks nor the mode is asked.
  Run(0, {{200, Event::None, {kCurrentTrack}, false, 0}});
}

TEST_F(CdPlayerTest, NoDriveEndsSupervisionAtTheFirstTick) {
  SimulatedCdDrive noDrive(false);
  // Hides the fixture's module of the same name, so these calls reach the drive built with false
  // and not the fixture's.
  MusicModule music{noDrive};
  music.cd.OpenCdAudio();
  EXPECT_FALSE(noDrive.IsOpen());
  noDrive.TakeCommands();
  EXPECT_FALSE(music.cd.SuperviseCdAudio(3));
  EXPECT_EQ(noDrive.TakeCommands(), Commands{kCurrentTrack});
}

TEST_F(CdPlayerTest, ADriveStillSpinningUpAtTheFirstTickEndsSupervision) {
  drive.InsertDisc({1000});
  // The drive needs 500 ms and the first tick comes after 200, so its query fails; that answer is
  // final, although the disc would be readable 300 ms later.
  drive.SpinUp(500);
  Open();
  Run(0, {{200, Event::None, {kCurrentTrack}, false, 0}});
}

TEST_F(CdPlayerTest, TakingTheDiscOutWhilePlayingEndsSupervision) {
  drive.InsertDisc({1000, 1000});
  Open();
  Run(0, {
             {200, Event::None, QueriesThen({"play cdaudio"}), true, 1},
             {200, Event::None, kQueries, true, 1},
             {200, Event::RemoveDisc, {kCurrentTrack}, false, 0},
         });
}

TEST_F(CdPlayerTest, APausedDiscStaysPausedWithoutATrackToRepeat) {
  drive.InsertDisc({1000, 1000});
  Open();
  Run(0, {
             {200, Event::None, QueriesThen({"play cdaudio"}), true, 1},
             {200, Event::Pause, kQueries, true, 0},
             {200, Event::None, kQueries, true, 0},
             {5000, Event::None, kQueries, true, 0},
         });
}

TEST_F(CdPlayerTest, APausedDiscStaysPausedInTheTrackToRepeat) {
  drive.InsertDisc({1000, 1000, 1000, 1000});
  Open();
  const Commands playThree = QueriesThen({"status cdaudio position track 3", "play cdaudio from 03:00:00:00"});
  Run(3, {
             {200, Event::None, playThree, true, 3},
             {200, Event::Pause, kQueries, true, 0},
             {5000, Event::None, kQueries, true, 0},
         });
}

// A pause is respected only inside the track to repeat: track 2 is not 3, and that alone brings
// the play, whatever the mode.
TEST_F(CdPlayerTest, APausedDiscInAnotherTrackIsPlayedFromTheTrackToRepeat) {
  drive.InsertDisc({1000, 1000, 1000, 1000});
  Open();
  std::array<char, 16> ignored{};
  drive.SendMciString("play cdaudio from 02:00:00:00", ignored.data(), ignored.size());
  drive.Pause();
  drive.TakeCommands();
  Run(3, {
             {200, Event::None, QueriesThen({"status cdaudio position track 3", "play cdaudio from 03:00:00:00"}), true, 3},
             {200, Event::None, kQueries, true, 3},
         });
}

TEST_F(CdPlayerTest, ARefusedPlayIsTriedAgainAtEveryTick) {
  drive.InsertDisc({1000, 1000});
  Open();
  Run(0, {
             {200, Event::RefusePlays, QueriesThen({"play cdaudio"}), true, 0},
             {200, Event::None, QueriesThen({"play cdaudio"}), true, 0},
             {200, Event::AcceptPlays, QueriesThen({"play cdaudio"}), true, 1},
             {200, Event::None, kQueries, true, 1},
         });
}

TEST_F(CdPlayerTest, CloseStopsTheDriveBeforeClosingIt) {
  drive.InsertDisc({1000, 1000});
  Open();
  EXPECT_TRUE(music.cd.SuperviseCdAudio(0));
  drive.TakeCommands();
  ASSERT_TRUE(drive.Playing());
  music.cd.CloseCdAudio();
  EXPECT_EQ(drive.TakeCommands(), (Commands{"stop cdaudio", "close cdaudio"}));
  EXPECT_FALSE(drive.Playing());
  EXPECT_FALSE(drive.IsOpen());
}

TEST_F(CdPlayerTest, EachCommandGoesWithItsOwnBuffer) {
  drive.InsertDisc({1000});
  music.cd.OpenCdAudio();
  music.cd.SuperviseCdAudio(1);
  music.cd.CloseCdAudio();
  struct Expected {
    const char* command;
    bool hasBuffer;
    std::uint32_t length;
  };
  // 512 is the size of the channel's reply buffer, used by whatever goes through MciChannel. The
  // mode query goes straight to the platform with 255, one less than the player's own 256-byte
  // buffer, and commands whose reply is not wanted carry no buffer.
  const Expected expected[] = {
      {"open cdaudio", false, 0},
      {"set cdaudio time format tmsf", false, 0},
      {"status cdaudio current track", true, 512},
      {"status cdaudio number of tracks", true, 512},
      {"status cdaudio mode", true, 255},
      {"status cdaudio position track 1", true, 512},
      {"play cdaudio from 01:00:00:00", true, 512},
      {"stop cdaudio", false, 0},
      {"close cdaudio", false, 0},
  };
  ASSERT_EQ(drive.calls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(drive.calls[i].text, expected[i].command) << i;
    EXPECT_EQ(drive.calls[i].hasBuffer, expected[i].hasBuffer) << i;
    EXPECT_EQ(drive.calls[i].length, expected[i].length) << i;
  }
}

// The supervision rules on replies no drive here gives, from a scripted device.
TEST(CdSupervision, StoppedMeansTheFirstSevenBytesAreExactlyStopped) {
  struct Case {
    MciAnswer mode;
    bool stopped;
  };
  const Case cases[] = {
      {{0, "stopped"}, true},
      {{0, "stopped and more"}, true},
      {{0, "stoppedX"}, true},
      {{0, "Stopped"}, false},
      {{0, "STOPPED"}, false},
      {{0, "stop"}, false},
      {{0, "stoppe"}, false},   // six bytes agree, the seventh is the end of the reply
      {{0, "stopper"}, false},  // six bytes agree, the seventh differs
      {{0, " stopped"}, false},
      {{0, "playing"}, false},
      {{0, "paused"}, false},
      {{0, "not ready"}, false},
      {{0, "open"}, false},
      {{0, "seeking"}, false},
      {{0, ""}, false},
      {{276, "stopped"}, false},  // a failed mode query leaves the emptied buffer
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A new module for each case starts with a zeroed mode buffer, so no "stopped" from the case
    // before can linger and be read again.
    ScriptedMusicPlatform platform;
    MusicModule music{platform};
    platform.answers[kCurrentTrack] = {0, "1"};
    platform.answers[kNumberOfTracks] = {0, "10"};
    platform.answers[kMode] = cases[i].mode;
    // With no track to repeat the answer is true whatever the mode says; the mode decides only
    // whether a play follows.
    EXPECT_TRUE(music.cd.SuperviseCdAudio(0)) << i;
    const Commands expected = cases[i].stopped ? QueriesThen({"play cdaudio"}) : kQueries;
    EXPECT_EQ(platform.TakeCommands(), expected) << i;
  }
}

TEST(CdSupervision, TheCurrentTrackIsComparedAsANumber) {
  const Commands playThree = QueriesThen({"status cdaudio position track 3", "play cdaudio from 03:00:00:00"});
  const Commands onlyFirst = {kCurrentTrack};
  struct Case {
    const char* currentTrack;
    std::int16_t repeatTrack;
    bool answer;
    Commands commands;
  };
  const Case cases[] = {
      {"3", 3, true, kQueries},
      {" 3", 3, true, kQueries},
      {"3 ", 3, true, kQueries},
      {"03", 3, true, kQueries},
      {"3.0", 3, true, kQueries},
      {"3.5", 3, true, playThree},     // not track 3
      {"4", 3, true, playThree},
      {"abc", 3, false, kQueries},     // no number: supervision ends, after the mode query
      {"", 3, false, kQueries},
      {"3a", 3, false, kQueries},
      {"abc", 0, true, kQueries},      // without a track to repeat the reply is only tested for "ERR"
      {"", 0, true, kQueries},
      {"terrible", 0, false, onlyFirst},  // contains "ERR" once upper-cased
      {"Error:263", 3, false, onlyFirst},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ScriptedMusicPlatform platform;
    MusicModule music{platform};
    platform.answers[kCurrentTrack] = {0, cases[i].currentTrack};
    platform.answers[kNumberOfTracks] = {0, "10"};
    // The device plays in all of these cases, so a play command can come only from a track number
    // that differs.
    platform.answers[kMode] = {0, "playing"};
    platform.answers["status cdaudio position track 3"] = {0, "03:00:00:00"};
    EXPECT_EQ(music.cd.SuperviseCdAudio(cases[i].repeatTrack), cases[i].answer) << i;
    EXPECT_EQ(platform.TakeCommands(), cases[i].commands) << i;
  }
}

TEST(CdSupervision, AFailingNumberOfTracksEndsSupervision) {
  ScriptedMusicPlatform platform;
  MusicModule music{platform};
  platform.answers[kCurrentTrack] = {0, "2"};
  // Fails by its result code, which QueryMci turns into "Error:276"; the "ERR" in that text ends
  // the tick before the mode query.
  platform.answers[kNumberOfTracks] = {276, ""};
  EXPECT_FALSE(music.cd.SuperviseCdAudio(0));
  EXPECT_EQ(platform.TakeCommands(), (Commands{kCurrentTrack, kNumberOfTracks}));
  // This time the result is 0 and only the wording fails: the player looks for "ERR" in the
  // upper-cased text, whether the channel or the device wrote it.
  platform.answers[kNumberOfTracks] = {0, "error in the table of contents"};
  EXPECT_FALSE(music.cd.SuperviseCdAudio(0));
}

}  // namespace
}  // namespace tobrelle::music
