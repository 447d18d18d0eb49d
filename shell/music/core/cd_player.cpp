#include "shell/music/core/cd_player.h"

#include <cstring>
#include <string>

#include "common/text/plain_text.h"

namespace tobrelle::music {
namespace {

constexpr std::uint32_t kModeReplyLength = 255;

bool ContainsErr(const std::string& reply) { return common::ContainsIgnoringAsciiCase(reply, "ERR"); }

}  // namespace

void CdPlayer::OpenCdAudio() {
  platform_.SendMciString("open cdaudio", nullptr, 0);
  // Positions come back as tracks/minutes/seconds/frames and go back to the device unchanged.
  platform_.SendMciString("set cdaudio time format tmsf", nullptr, 0);
}

void CdPlayer::CloseCdAudio() {
  // A drive plays audio on its own: closing alone would leave it playing.
  platform_.SendMciString("stop cdaudio", nullptr, 0);
  platform_.SendMciString("close cdaudio", nullptr, 0);
}

bool CdPlayer::ModeIsStopped() const { return std::memcmp(CdModeBuffer.data(), "stopped", 7) == 0; }

bool CdPlayer::SuperviseCdAudio(std::int16_t repeatTrack) {
  const std::string currentTrack = channel_.QueryMci("status cdaudio current track");
  if (ContainsErr(currentTrack)) return false;
  // Asked only as a sign that the disc can still be read.
  if (ContainsErr(channel_.QueryMci("status cdaudio number of tracks"))) return false;
  [[maybe_unused]] const std::int32_t modeResult =
      platform_.SendMciString("status cdaudio mode", CdModeBuffer.data(), kModeReplyLength);
  const bool stopped = ModeIsStopped();

  if (repeatTrack == 0) {
    // Plays on from wherever the device stands; a paused device stays paused.
    if (stopped) channel_.PlayMciDevice("cdaudio", "", "");
    return true;
  }

  const auto current = common::ReadDecimalNumber(currentTrack);
  if (!current) return false;
  if (!common::DecimalEquals(*current, repeatTrack) || stopped) {
    // Play runs on past the track's end; the first tick in the next track brings it back. A track the
    // disc does not have turns the position into an error text, and the device refuses that play.
    const std::string start = channel_.QueryMci("status cdaudio position track " + std::to_string(repeatTrack));
    channel_.PlayMciDevice("cdaudio", start, "");
  }
  return true;
}

}  // namespace tobrelle::music
