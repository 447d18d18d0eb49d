#include "shell/music/core/mci_channel.h"

#include <algorithm>

namespace tobrelle::music {
namespace {

// "コマンド文字列が指定されていません" (no command string was given), code page 932.
constexpr const char* kEmptyCommandMessage =
    "\x83R\x83}\x83\x93\x83h\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC"
    "\x82\xB9\x82\xF1";
// "Error (文字列が取れません)" (no text could be had), code page 932.
constexpr const char* kNoErrorTextMessage =
    "Error (\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x8E\xE6\x82\xEA\x82\xDC\x82\xB9\x82\xF1)";

// The buffer's text up to its first NUL, and never beyond the buffer should a reply have filled it.
template <std::size_t N>
std::string TextOf(const std::array<char, N>& buffer) {
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

}  // namespace

std::int32_t MciChannel::SendMciCommand(const std::string& command, std::string& reply) {
  if (command.empty()) {
    reply = kEmptyCommandMessage;
    return kEmptyCommand;
  }
  const std::int32_t result =
      platform_.SendMciString(command.c_str(), MciReplyBuffer.data(), static_cast<std::uint32_t>(MciReplyBuffer.size()));
  if (result == 0) {
    reply = TextOf(MciReplyBuffer);
    return 0;
  }
  if (platform_.GetMciErrorString(result, MciErrorBuffer.data(), static_cast<std::uint32_t>(MciErrorBuffer.size()))) {
    reply = TextOf(MciErrorBuffer);
  } else {
    reply = kNoErrorTextMessage;
  }
  return result;
}

std::string MciChannel::QueryMci(const std::string& command) {
  std::string reply;
  const std::int32_t result = SendMciCommand(command, reply);
  if (result != 0) return "Error:" + std::to_string(result);
  return reply;
}

std::int32_t MciChannel::PlayMciDevice(const std::string& device, const std::string& from, const std::string& to) {
  std::string command = "play " + device;
  if (!from.empty()) command += " from " + from;
  if (!to.empty()) command += " to " + to;
  std::string unusedReply;
  return SendMciCommand(command, unusedReply);
}

}  // namespace tobrelle::music
