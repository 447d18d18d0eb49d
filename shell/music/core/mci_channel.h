#pragma once
// The music module's command channel: one command string out, its reply or a readable failure
// back. The CD player's status queries and play commands go through it.

#include <array>
#include <cstdint>
#include <string>

#include "shell/music/core/music_platform.h"

namespace tobrelle::music {

// The result of a command that was never sent because it was empty.
inline constexpr std::int32_t kEmptyCommand = -1;

class MciChannel {
 public:
  explicit MciChannel(MusicPlatform& platform) : platform_(platform) {}
  MciChannel(const MciChannel&) = delete;
  MciChannel& operator=(const MciChannel&) = delete;

  // Sends the command unless it is empty. Returns 0, kEmptyCommand or the MCI error code; reply is
  // the device's reply text, the system's text for the error code, or a message of the channel's own.
  std::int32_t SendMciCommand(const std::string& command, std::string& reply);

  // The reply text of the command, or "Error:" and the result code ("Error:263", "Error:-1"), so
  // that every failure upper-cases to a text containing "ERR".
  std::string QueryMci(const std::string& command);

  // Sends "play <device>", with " from <from>" and " to <to>" for the positions that are not
  // empty. The positions must already be in the device's time format; they go out as given.
  std::int32_t PlayMciDevice(const std::string& device, const std::string& from, const std::string& to);

 private:
  MusicPlatform& platform_;
  // Kept for the life of the process like the rest of the module; the channel is not re-entrant.
  std::array<char, 512> MciReplyBuffer{};
  std::array<char, 256> MciErrorBuffer{};
};

}  // namespace tobrelle::music
