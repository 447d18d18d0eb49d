/*
 * Plays the scripted answers and logs each request before answering it, so failed requests appear
 * in calls too.
 */
#include "shell/music/tests/scripted_music_platform.h"

#include <algorithm>
#include <cstring>

namespace tobrelle::music::testing {

void WriteReply(const std::string& text, bool raw, char* buffer, std::uint32_t length) {
  // Also keeps length - 1 below from wrapping round at zero.
  if (buffer == nullptr || length == 0) return;
  // Writes no NUL of its own, and bytes past the end of a short text keep their old values.
  if (raw) {
    std::memcpy(buffer, text.data(), std::min<std::size_t>(text.size(), length));
    return;
  }
  // With length 512, a text of 600 bytes leaves 511 and a NUL at index 511; with length 1 just the
  // NUL fits.
  const std::size_t n = std::min<std::size_t>(text.size(), length - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::int32_t ScriptedMusicPlatform::SendMciString(const char* command, char* reply, std::uint32_t replyLength) {
  calls.push_back({MusicCall::Kind::Mci, command, false, reply != nullptr, replyLength, 0, 0});
  MciAnswer answer = defaultAnswer;
  // Each send uses up one queued answer; an emptied queue falls back to the fixed answer, then to
  // the default.
  if (auto queue = answerQueues.find(command); queue != answerQueues.end() && !queue->second.empty()) {
    answer = queue->second.front();
    queue->second.pop_front();
  } else if (auto fixed = answers.find(command); fixed != answers.end()) {
    answer = fixed->second;
  }
  if (reply != nullptr && replyLength > 0) reply[0] = '\0';
  // A failing answer leaves the buffer as an empty string unless it is raw.
  if (answer.code == 0 || answer.raw) WriteReply(answer.reply, answer.raw, reply, replyLength);
  return answer.code;
}

bool ScriptedMusicPlatform::GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) {
  calls.push_back({MusicCall::Kind::ErrorText, "", false, text != nullptr, textLength, code, 0});
  const auto found = errorTexts.find(code);
  if (found == errorTexts.end()) return false;
  WriteReply(found->second, rawErrorTexts, text, textLength);
  return true;
}

bool ScriptedMusicPlatform::PlayWaveSound(const char* sound, std::uint32_t flags) {
  // A std::string cannot be built from null, so null is logged as "" and nullText tells the two
  // apart.
  calls.push_back({MusicCall::Kind::PlaySound, sound ? sound : "", sound == nullptr, false, 0, 0, flags});
  return true;
}

std::uint32_t ScriptedMusicPlatform::WaveOutDeviceCount() {
  calls.push_back({MusicCall::Kind::WaveDevices, "", false, false, 0, 0, 0});
  return waveDevices;
}

}  // namespace tobrelle::music::testing
