/*
 * Checks how MciChannel turns command strings and device answers into results, with a scripted
 * platform in place of MCI. SendMciCommand returns the code and fills a reply or error text,
 * QueryMci folds both into one string, and PlayMciDevice builds a play command from optional
 * positions. Raw answers leave out the closing NUL, which is how the tests reach the ends of the
 * 512 byte reply buffer and the 256 byte error buffer.
 */
#include "shell/music/core/mci_channel.h"

#include <gtest/gtest.h>

#include "shell/music/tests/scripted_music_platform.h"

namespace tobrelle::music {
namespace {

using testing::MciAnswer;
using testing::MusicCall;
using testing::ScriptedMusicPlatform;

// "コマンド文字列が指定されていません" and "Error (文字列が取れません)" in code page 932.
const std::string kEmptyCommandText =
    "\x83R\x83}\x83\x93\x83h\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC"
    "\x82\xB9\x82\xF1";
// Expected from SendMciCommand when the platform has no text for a code; QueryMci gives
// "Error:<code>" whether there is a text or not.
const std::string kNoErrorText = "Error (\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x8E\xE6\x82\xEA\x82\xDC\x82\xB9\x82\xF1)";

class MciChannelTest : public ::testing::Test {
 protected:
  // Declared ahead of channel, which is built from it.
  ScriptedMusicPlatform platform;
  MciChannel channel{platform};
};

TEST_F(MciChannelTest, AnEmptyCommandIsRefusedWithoutSendingAnything) {
  // Starts non-empty to show that a refused command still overwrites the caller's string.
  std::string reply = "old";
  EXPECT_EQ(channel.SendMciCommand("", reply), -1);
  EXPECT_EQ(reply, kEmptyCommandText);
  EXPECT_EQ(channel.QueryMci(""), "Error:-1");
  EXPECT_TRUE(platform.calls.empty());
}

// The explicit length 13 counts "3", the NUL and eleven stale bytes; without it the string would
// end at the NUL and nothing stale would reach the buffer.
TEST_F(MciChannelTest, SendsIntoThe512ByteReplyBufferAndReturnsTheTextUpToItsNul) {
  // A reply, its NUL, then bytes that an earlier reply left in the buffer.
  platform.answers["status cdaudio current track"] = {0, std::string("3\0stale bytes", 13), true};
  std::string reply;
  EXPECT_EQ(channel.SendMciCommand("status cdaudio current track", reply), 0);
  EXPECT_EQ(reply, "3");
  ASSERT_EQ(platform.calls.size(), 1u);
  EXPECT_EQ(platform.calls[0].text, "status cdaudio current track");
  EXPECT_TRUE(platform.calls[0].hasBuffer);
  EXPECT_EQ(platform.calls[0].length, 512u);
}

TEST_F(MciChannelTest, AReplyThatFillsTheWholeBufferStopsAtItsEnd) {
  // Raw copying writes 512 of the 600 bytes and no NUL, so the length has to bound the read. A
  // normal answer would stop at 511.
  platform.answers["status x"] = {0, std::string(600, 'r'), true};
  EXPECT_EQ(channel.QueryMci("status x"), std::string(512, 'r'));
}

TEST_F(MciChannelTest, FailuresComeBackAsTheSystemsTextOrAMessageOfItsOwn) {
  struct Case {
    std::int32_t code;
    bool hasText;
    std::string expectedReply;
    std::string expectedQuery;
  };
  const Case cases[] = {
      {263, true, "The specified device is not open or is not recognized by MCI.", "Error:263"},
      {282, false, kNoErrorText, "Error:282"},
      {-5, false, kNoErrorText, "Error:-5"},  // a negative code keeps its sign, no blank
      {0x7FFFFFFF, true, "odd", "Error:2147483647"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ScriptedMusicPlatform platform;
    MciChannel channel{platform};
    platform.defaultAnswer = {cases[i].code, "ignored"};
    if (cases[i].hasText) platform.errorTexts[cases[i].code] = cases[i].expectedReply;
    std::string reply;
    EXPECT_EQ(channel.SendMciCommand("status cdaudio mode", reply), cases[i].code) << i;
    EXPECT_EQ(reply, cases[i].expectedReply) << i;
    EXPECT_EQ(channel.QueryMci("status cdaudio mode"), cases[i].expectedQuery) << i;
    // Each failing call makes two entries, the command and the request for its error text, so
    // SendMciCommand and QueryMci together make four; calls[1] is the first request.
    ASSERT_EQ(platform.calls.size(), 4u) << i;
    EXPECT_EQ(platform.calls[1].kind, MusicCall::Kind::ErrorText) << i;
    EXPECT_EQ(platform.calls[1].code, cases[i].code) << i;
    EXPECT_EQ(platform.calls[1].length, 256u) << i;
  }
}

TEST_F(MciChannelTest, AnErrorTextThatFillsItsBufferStopsAtItsEnd) {
  platform.defaultAnswer = {300, ""};
  platform.errorTexts[300] = std::string(400, 'e');
  // Without this the text would be cut to 255 bytes plus a NUL, and the full buffer would not be
  // tested.
  platform.rawErrorTexts = true;
  std::string reply;
  EXPECT_EQ(channel.SendMciCommand("status cdaudio mode", reply), 300);
  EXPECT_EQ(reply, std::string(256, 'e'));
}

TEST_F(MciChannelTest, PlayMciDeviceLeavesOutTheEmptyPositions) {
  struct Case {
    const char* from;
    const char* to;
    const char* command;
  };
  const Case cases[] = {
      {"", "", "play cdaudio"},
      {"3", "", "play cdaudio from 3"},
      {"", "5", "play cdaudio to 5"},
      {"03:00:00:00", "04:00:00:00", "play cdaudio from 03:00:00:00 to 04:00:00:00"},
      {"Error:282", "", "play cdaudio from Error:282"},  // passed on unchecked
  };
  for (const auto& c : cases) channel.PlayMciDevice("cdaudio", c.from, c.to);
  const auto commands = platform.TakeCommands();
  // Must hold before the loop below, which indexes commands by case.
  ASSERT_EQ(commands.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(commands[i], cases[i].command) << i;
}

TEST_F(MciChannelTest, PlayMciDeviceReturnsTheDevicesResult) {
  // The answer is keyed on the whole command string, so the second play, without a position, falls
  // through to the default code 0.
  platform.answers["play cdaudio from Error:282"] = {270, ""};
  EXPECT_EQ(channel.PlayMciDevice("cdaudio", "Error:282", ""), 270);
  EXPECT_EQ(channel.PlayMciDevice("cdaudio", "", ""), 0);
}

}  // namespace
}  // namespace tobrelle::music
