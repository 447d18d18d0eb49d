/*
 * Drives ShowMode without Windows: the tests set a fake clock and a window flag and deliver timer
 * ticks by hand. RecordingSystem merges its own events with the calls logged by
 * ScriptedMusicPlatform, on which the MusicModule is built, so the order between music and system
 * can be checked as one list of strings. A typical test builds ShowMode, calls Load, and uses Take
 * to clear the log before the step it looks at.
 */
#include "shell/show/core/show_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/music/tests/scripted_music_platform.h"

namespace tobrelle::show {
namespace {

using music::testing::MusicCall;
using music::testing::ScriptedMusicPlatform;

const char* TimerName(ShowTimer timer) {
  switch (timer) {
    case ShowTimer::Mp3Restart: return "Mp3Restart";
    case ShowTimer::CdSupervision: return "CdSupervision";
    case ShowTimer::VisualWindowWatch: return "VisualWindowWatch";
  }
  return "?";
}

// Records what show mode asks of the system, interleaved with the music commands it sends.
class RecordingSystem final : public ShowModeSystem {
 public:
  explicit RecordingSystem(ScriptedMusicPlatform& music) : music_(music) {}

  bool visualWindow = false;
  std::uint32_t now = 1000;
  std::vector<std::string> events;
  bool ended = false;

  void StartProgram(const std::string& path) override { Note("start " + path); }
  bool VisualWindowExists() override { return visualWindow; }
  void SetTimerEnabled(ShowTimer timer, bool enabled) override {
    Note(std::string(enabled ? "enable " : "disable ") + TimerName(timer));
  }
  void ShowCursorAgain() override { Note("show cursor"); }
  // Returns, where the real call ends the process, so a test can still read the log and try a
  // second Unload.
  void EndProcess() override {
    Note("end");
    ended = true;
  }
  std::uint32_t Milliseconds() override { return now; }

  // Music calls and system events in the order they happened.
  std::vector<std::string> Take() {
    // The empty note pulls in music calls made after the last system event; its own entry is the
    // last one and is dropped again.
    Note("");
    std::vector<std::string> out;
    out.swap(events);
    out.pop_back();
    return out;
  }

 private:
  // Copies the music calls not yet seen before adding the new event, which puts two separate logs
  // into one order. A music call thus stands ahead of the system event that followed it. seen_
  // keeps its place across Take, so no call is listed twice.
  void Note(const std::string& what) {
    for (; seen_ < music_.calls.size(); ++seen_) {
      const MusicCall& call = music_.calls[seen_];
      if (call.kind == MusicCall::Kind::Mci) events.push_back("mci " + call.text);
      if (call.kind == MusicCall::Kind::PlaySound) {
        events.push_back("sound " + (call.nullText ? std::string("(none)") : call.text) + " " +
                         std::to_string(call.flags));
      }
    }
    events.push_back(what);
  }
  ScriptedMusicPlatform& music_;
  std::size_t seen_ = 0;
};

// platform must stay first: members are built in declaration order, and music and system are
// constructed from it. ShowMode keeps references to system, music and settings, so these have to
// outlive it.
struct ShowModeFixture : ::testing::Test {
  ScriptedMusicPlatform platform;
  music::MusicModule music{platform};
  RecordingSystem system{platform};
  shell::MusicSettings settings;
};

using ShowModeTest = ShowModeFixture;

TEST_F(ShowModeTest, MusicByChoiceAtTheStartAndItsStopAtTheEnd) {
  struct Case {
    const char* name;
    std::int16_t source;
    const char* path;
    std::vector<std::string> load;
    std::vector<std::string> unload;
  } const cases[] = {
      {"no music", 0, "", {"start C:\\s\\Tobrelle.dll"}, {"show cursor", "end"}},
      {"a WAV in capitals",
       2,
       "C:\\m\\loop.WAV",
       {"start C:\\s\\Tobrelle.dll", "sound C:\\m\\loop.WAV 9"},
       {"sound (none) 0", "show cursor", "end"}},
      {"a WAV with no dot before its kind",
       2,
       "C:\\m\\loopwav",
       {"start C:\\s\\Tobrelle.dll", "sound C:\\m\\loopwav 9"},
       {"sound (none) 0", "show cursor", "end"}},
      {"an MP3 in mixed case, in a folder with blanks",
       2,
       "C:\\my music\\a.Mp3",
       {"start C:\\s\\Tobrelle.dll", "mci open \"C:\\my music\\a.Mp3\" type MPEGVideo Alias MP3Play",
        "mci play MP3Play", "enable Mp3Restart"},
       {"mci stop MP3Play", "mci close MP3Play", "show cursor", "end"}},
      {"a MIDI file plays nothing", 2, "C:\\m\\song.mid", {"start C:\\s\\Tobrelle.dll"}, {"show cursor", "end"}},
      {"a file path with no file choice plays nothing",
       0,
       "C:\\m\\loop.wav",
       {"start C:\\s\\Tobrelle.dll"},
       {"show cursor", "end"}},
      {"a choice outside 0 to 2 plays nothing", -1, "C:\\m\\loop.wav", {"start C:\\s\\Tobrelle.dll"},
       {"show cursor", "end"}},
      {"the audio CD opens at once and plays at the first tick",
       1,
       "",
       {"start C:\\s\\Tobrelle.dll", "mci open cdaudio", "mci set cdaudio time format tmsf", "enable CdSupervision"},
       {"disable CdSupervision", "mci stop cdaudio", "mci close cdaudio", "show cursor", "end"}},
  };
  for (const Case& c : cases) {
    // These locals hide the fixture's members of the same names, so each case starts with an empty
    // log and a platform of its own.
    ScriptedMusicPlatform platform;
    music::MusicModule music(platform);
    RecordingSystem system(platform);
    shell::MusicSettings settings{c.source, 0, c.path};
    ShowMode show(system, music, settings, /*cursorHidden=*/true);
    show.Load("C:\\s\\Tobrelle.dll");
    EXPECT_EQ(system.Take(), c.load) << c.name;
    // The watch is on from ShowMode's initial timer states, not from Load, hence no enable event
    // for it in the lists above.
    EXPECT_TRUE(show.TimerEnabled(ShowTimer::VisualWindowWatch)) << c.name;
    // Unload switches off the CD timer before closing the device but leaves Mp3Restart enabled;
    // unloaded_ alone makes OnTimer drop its later ticks.
    show.Unload();
    EXPECT_EQ(system.Take(), c.unload) << c.name;
    EXPECT_TRUE(system.ended) << c.name;
  }
}

TEST_F(ShowModeTest, TheEndFollowsTheVisualWindowOnceItHasBeenSeen) {
  ShowMode show(system, music, settings, false);
  show.Load("C:\\s\\Tobrelle.dll");
  system.Take();
  system.now += 200;
  system.visualWindow = true;
  // This tick sets visualWindowSeen_. From here a missing window ends the show whatever the clock
  // says: the last tick comes at 300 ms, far below 10000.
  show.OnTimer(ShowTimer::VisualWindowWatch);
  system.now += 50;
  show.OnTimer(ShowTimer::VisualWindowWatch);
  EXPECT_FALSE(system.ended);
  system.visualWindow = false;
  system.now += 50;  // well inside the grace period: a window seen and gone is the end all the same
  show.OnTimer(ShowTimer::VisualWindowWatch);
  EXPECT_EQ(system.Take(), (std::vector<std::string>{"disable VisualWindowWatch", "end"}));
  EXPECT_FALSE(show.TimerEnabled(ShowTimer::VisualWindowWatch));
}

TEST_F(ShowModeTest, AVisualProgramThatNeverShowsEndsShowModeAfterTheGracePeriod) {
  ShowMode show(system, music, settings, false);
  show.Load("C:\\s\\Tobrelle.dll");
  system.Take();
  // Runs from 50 to 9950 ms, 199 ticks that all fall short of the limit. At exactly 10000 the
  // less-than test in LookForVisualWindow fails, so that tick ends the show.
  for (std::uint32_t t = 50; t < kVisualWindowGraceMs; t += 50) {
    system.now = 1000 + t;
    show.OnTimer(ShowTimer::VisualWindowWatch);
    ASSERT_FALSE(system.ended) << "ended after " << t << " ms";
  }
  system.now = 1000 + kVisualWindowGraceMs;
  show.OnTimer(ShowTimer::VisualWindowWatch);
  EXPECT_TRUE(system.ended);
}

TEST_F(ShowModeTest, TheGracePeriodSurvivesTheMillisecondCounterWrapping) {
  // Set before construction because createdAt_ is read there. The unsigned difference 0x00000100 -
  // 0xFFFFFF00 wraps to 0x200, which is 512 and so under 10000.
  system.now = 0xFFFFFF00u;
  ShowMode show(system, music, settings, false);
  show.Load("C:\\s\\Tobrelle.dll");
  system.now = 0x00000100u;  // 512 ms later, across the wrap
  show.OnTimer(ShowTimer::VisualWindowWatch);
  EXPECT_FALSE(system.ended);
}

TEST_F(ShowModeTest, ACdWithoutDiscStopsSupervisionAndIsNotClosedAtTheEnd) {
  platform.defaultAnswer = {263, ""};  // "the device is not ready" for everything
  settings.source = shell::kAudioCd;
  ShowMode show(system, music, settings, false);
  show.Load("C:\\s\\Tobrelle.dll");
  system.Take();
  show.OnTimer(ShowTimer::CdSupervision);
  std::vector<std::string> tick = system.Take();
  ASSERT_FALSE(tick.empty());
  // Only the first and last entries are fixed, which leaves open what supervision sends in
  // between. The disable comes last because SetTimer needs the answer of SuperviseCdAudio first.
  EXPECT_EQ(tick.front(), "mci status cdaudio current track");
  EXPECT_EQ(tick.back(), "disable CdSupervision");
  EXPECT_FALSE(show.TimerEnabled(ShowTimer::CdSupervision));
  show.OnTimer(ShowTimer::CdSupervision);  // a tick already queued when the timer stopped does nothing
  EXPECT_TRUE(system.Take().empty());
  show.Unload();
  EXPECT_EQ(system.Take(), (std::vector<std::string>{"end"}));
}

TEST_F(ShowModeTest, AnMp3IsCheckedEverySecondAndRestartedWhenItHasEnded) {
  // The path has to be in place before ShowMode is built, since the constructor works out
  // musicKind_ once.
  settings = {shell::kMusicFile, 0, "C:\\m\\a.mp3"};
  platform.answers["status MP3Play mode"] = {0, "stopped"};
  ShowMode show(system, music, settings, false);
  show.Load("C:\\s\\Tobrelle.dll");
  system.Take();
  show.OnTimer(ShowTimer::Mp3Restart);
  EXPECT_EQ(system.Take(), (std::vector<std::string>{"mci status MP3Play mode", "mci stop MP3Play",
                                                      "mci play MP3Play from 0"}));
}

TEST_F(ShowModeTest, TheCursorComesBackOnlyWhenTheStartHidIt) {
  for (bool hidden : {true, false}) {
    ScriptedMusicPlatform platform;
    music::MusicModule music(platform);
    RecordingSystem system(platform);
    shell::MusicSettings none;
    ShowMode show(system, music, none, hidden);
    show.Load("C:\\s\\Tobrelle.dll");
    show.Unload();
    show.Unload();  // the system and VisualWindowWatch may both ask: the step runs once
    std::vector<std::string> events = system.Take();
    long shows = std::count(events.begin(), events.end(), "show cursor");
    EXPECT_EQ(shows, hidden ? 1 : 0) << "hidden=" << hidden;
  }
}

// a.wave gives None because its tail is AVE, the path with a trailing blank because its tail is P3
// and the blank, and av because it is shorter than three characters.
TEST(MusicKindTest, LastThreeCharactersUpperCased) {
  struct Case {
    const char* path;
    MusicKind kind;
  } const cases[] = {
      {"a.wav", MusicKind::Wave}, {"a.WAV", MusicKind::Wave}, {"a.Wav", MusicKind::Wave},
      {"loopwav", MusicKind::Wave}, {"a.mp3", MusicKind::Mp3}, {"a.Mp3", MusicKind::Mp3},
      {"a.MP3", MusicKind::Mp3},   {"a.mid", MusicKind::None}, {"a.wave", MusicKind::None},
      {"a.mp3 ", MusicKind::None},  {"av", MusicKind::None},   {"", MusicKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(MusicKindOf(c.path), c.kind) << '"' << c.path << '"';
}

}  // namespace
}  // namespace tobrelle::show
