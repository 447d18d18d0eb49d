// SuperviseCdAudio against a device whose every answer comes from the input: result codes, replies
// of any length with or without their NUL, error texts or none. Each tick must send only the
// commands supervision may send, in their order, and a play must carry exactly the position the
// device gave (or its error text).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/music/core/music_module.h"

namespace {

using namespace tobrelle::music;

void Require(bool condition) {
  if (!condition) std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return Empty() ? 0 : data_[at_++]; }
  std::string Bytes(std::size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Sent {
  std::string command;
  std::string seenAs;  // what the channel makes of the answer: the reply up to its NUL, or "Error:<code>"
};

class FuzzedDevice final : public MusicPlatform {
 public:
  explicit FuzzedDevice(Input& input) : input_(input) {}
  std::vector<Sent> sent;

  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override {
    const std::uint8_t kind = input_.Byte();
    std::int32_t code = 0;
    if (kind >= 0xF0) code = -static_cast<std::int32_t>(kind & 0x0F);
    else if (kind >= 0x80) code = 256 + (kind & 0x7F);
    // Long replies are sometimes made of one repeated byte, so that short inputs still fill the buffer.
    const std::uint8_t lengthByte = input_.Byte();
    std::string text = lengthByte >= 0xF0 ? std::string(std::size_t{lengthByte - 0xF0u} * 64, static_cast<char>(input_.Byte()))
                                          : input_.Bytes(lengthByte);
    const bool withNul = (input_.Byte() & 1) == 0;
    std::string seen;
    if (reply != nullptr && replyLength > 0) {
      const std::size_t n = std::min<std::size_t>(text.size(), withNul ? replyLength - 1 : replyLength);
      std::memcpy(reply, text.data(), n);
      if (withNul) reply[n] = '\0';
      seen = std::string(reply, strnlen(reply, replyLength));
    }
    sent.push_back({command, code == 0 ? seen : "Error:" + std::to_string(code)});
    return code;
  }

  bool GetMciErrorString(std::int32_t, char* text, std::uint32_t textLength) override {
    if ((input_.Byte() & 1) == 0) return false;
    const std::string bytes = input_.Bytes(input_.Byte() * 2u);
    std::memcpy(text, bytes.data(), std::min<std::size_t>(bytes.size(), textLength));
    return true;
  }

  bool PlayWaveSound(const char*, std::uint32_t) override { std::abort(); }
  std::uint32_t WaveOutDeviceCount() override { std::abort(); }

 private:
  Input& input_;
};

bool ContainsErr(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text.find("ERR") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const auto repeatTrack = static_cast<std::int16_t>(input.Byte() | (input.Byte() << 8));
  FuzzedDevice device(input);
  MusicModule music(device);
  music.cd.OpenCdAudio();
  Require(device.sent.size() == 2 && device.sent[0].command == "open cdaudio" &&
          device.sent[1].command == "set cdaudio time format tmsf");

  for (int tick = 0; tick < 64 && !input.Empty(); ++tick) {
    device.sent.clear();
    const bool goesOn = music.cd.SuperviseCdAudio(repeatTrack);
    const auto& s = device.sent;
    Require(!s.empty() && s[0].command == "status cdaudio current track");
    if (ContainsErr(s[0].seenAs)) {
      Require(s.size() == 1 && !goesOn);
      break;
    }
    Require(s.size() >= 2 && s[1].command == "status cdaudio number of tracks");
    if (ContainsErr(s[1].seenAs)) {
      Require(s.size() == 2 && !goesOn);
      break;
    }
    Require(s.size() >= 3 && s[2].command == "status cdaudio mode");
    if (repeatTrack == 0) {
      Require(goesOn && (s.size() == 3 || (s.size() == 4 && s[3].command == "play cdaudio")));
    } else if (s.size() > 3) {
      Require(goesOn && s.size() == 5 && s[3].command == "status cdaudio position track " + std::to_string(repeatTrack));
      const std::string& position = s[3].seenAs;
      Require(s[4].command == (position.empty() ? "play cdaudio" : "play cdaudio from " + position));
    } else {
      Require(s.size() == 3);
    }
    if (!goesOn) break;
  }
  device.sent.clear();
  music.cd.CloseCdAudio();
  Require(device.sent.size() == 2 && device.sent[0].command == "stop cdaudio" && device.sent[1].command == "close cdaudio");
  return 0;
}
