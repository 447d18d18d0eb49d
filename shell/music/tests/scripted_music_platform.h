#pragma once
// A music platform that answers from a script: a fixed answer per command string, a queue of
// answers for commands whose answer changes, and a default for the rest. Replies are written as
// MCI writes them (the buffer emptied first, the reply cut to the buffer with its NUL) unless an
// answer asks for its bytes to be copied raw.

#include <deque>
#include <map>
#include <string>

#include "shell/music/core/music_platform.h"
#include "shell/music/tests/music_call_log.h"

namespace tobrelle::music::testing {

struct MciAnswer {
  std::int32_t code = 0;
  std::string reply;
  // Copy the reply's bytes into the buffer as they are, up to its length, NULs included or not.
  bool raw = false;
};

class ScriptedMusicPlatform final : public MusicPlatform, public MusicCallLog {
 public:
  std::map<std::string, MciAnswer> answers;
  std::map<std::string, std::deque<MciAnswer>> answerQueues;  // used up before answers
  MciAnswer defaultAnswer;
  std::map<std::int32_t, std::string> errorTexts;             // codes without one have no text
  bool rawErrorTexts = false;
  std::uint32_t waveDevices = 1;

  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override;
  bool GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) override;
  bool PlayWaveSound(const char* sound, std::uint32_t flags) override;
  std::uint32_t WaveOutDeviceCount() override;
};

// Writes a reply into an MCI reply buffer as the platform does.
void WriteReply(const std::string& text, bool raw, char* buffer, std::uint32_t length);

}  // namespace tobrelle::music::testing
