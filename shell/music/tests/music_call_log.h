#pragma once
// What the music module asked of its platform, in order, as the test stand-ins record it.

#include <cstdint>
#include <string>
#include <vector>

namespace tobrelle::music::testing {

struct MusicCall {
  enum class Kind { Mci, ErrorText, PlaySound, WaveDevices };
  Kind kind = Kind::Mci;
  std::string text;             // the command string, or the sound name
  bool nullText = false;        // PlaySound without a sound name
  bool hasBuffer = false;       // a reply or error text buffer was passed
  std::uint32_t length = 0;     // its length
  std::int32_t code = 0;        // the error code asked about
  std::uint32_t flags = 0;      // PlaySound flags
};

class MusicCallLog {
 public:
  std::vector<MusicCall> calls;

  // The MCI command strings sent since the last call of TakeCommands.
  std::vector<std::string> TakeCommands() {
    std::vector<std::string> commands;
    for (std::size_t i = taken_; i < calls.size(); ++i) {
      if (calls[i].kind == MusicCall::Kind::Mci) commands.push_back(calls[i].text);
    }
    taken_ = calls.size();
    return commands;
  }

 private:
  std::size_t taken_ = 0;
};

}  // namespace tobrelle::music::testing
