/*
 * Keeps a disc as a list of track lengths and one position in milliseconds, and answers MCI
 * command strings from that state. SendMciString logs the command, splits it into lower-case words
 * and hands them to Execute, which checks device, open state and readiness before Status or Play
 * does the work. Positions stay in milliseconds inside; only FormatPosition and ParsePosition know
 * the time format in force. Time moves only through Advance, so a test decides when a track or the
 * disc ends.
 */
#include "shell/music/tests/simulated_cd_drive.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <numeric>
#include <sstream>

#include "shell/music/tests/scripted_music_platform.h"

namespace tobrelle::music::testing {
namespace {

// One frame lasts 13.33 ms, so positions in frames are coarser than those in milliseconds.
constexpr int kFramesPerSecond = 75;

// Command words are compared with lower-case literals, so case is folded first; only ASCII letters
// change, whatever the locale.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A whole number of decimal digits only, as MCI's parser takes integers.
bool ReadInteger(const std::string& text, int& value) {
  // Nine digits at most keep std::stoi within an int (999999999); on failure value is left as it
  // was.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  value = std::stoi(text);
  return true;
}

// "a:b:c:d" with one to four parts, each a byte-sized integer.
bool ReadColonParts(const std::string& text, std::vector<int>& parts) {
  std::string part;
  std::istringstream in(text);
  parts.clear();
  while (std::getline(in, part, ':')) {
    int value = 0;
    if (!ReadInteger(part, value) || value > 255) return false;
    parts.push_back(value);
  }
  // getline yields no empty part after a final colon, so "1:2:" has to be refused here; "1::2"
  // already failed in ReadInteger.
  return !parts.empty() && parts.size() <= 4 && text.back() != ':';
}

}  // namespace

// A spin-up time set earlier stays in force, as do the open state and the time format.
void SimulatedCdDrive::InsertDisc(std::vector<int> trackLengthsMs) {
  tracks_ = std::move(trackLengthsMs);
  hasDisc_ = true;
  mode_ = Mode::Stopped;
  positionMs_ = 0;
}

void SimulatedCdDrive::RemoveDisc() {
  hasDisc_ = false;
  tracks_.clear();
  mode_ = Mode::Stopped;
  positionMs_ = 0;
}

void SimulatedCdDrive::Pause() {
  // A stopped drive stays stopped, so a pause can't turn into something that reads as "paused"
  // without a play before it.
  if (mode_ == Mode::Playing) mode_ = Mode::Paused;
}

void SimulatedCdDrive::Advance(int ms) {
  // Spin-up time runs down in every mode, also when nothing plays.
  spinUpMs_ = std::max(0, spinUpMs_ - ms);
  if (mode_ != Mode::Playing) return;
  positionMs_ += ms;
  if (positionMs_ < playToMs_) return;
  mode_ = Mode::Stopped;
  // Time past the target is dropped. With tracks of 60000 and 30000 ms, a play to 60000 rests at
  // 60000, which counts as track 2; a play to 90000 goes back to 0.
  positionMs_ = playToMs_ >= DiscLengthMs() ? 0 : playToMs_;
}

int SimulatedCdDrive::DiscLengthMs() const { return std::accumulate(tracks_.begin(), tracks_.end(), 0); }

// The track is 1-based and must be checked by the caller: track 1 sums nothing and gives 0, while
// a number beyond the disc would run past the vector.
int SimulatedCdDrive::TrackStartMs(int track) const {
  return std::accumulate(tracks_.begin(), tracks_.begin() + (track - 1), 0);
}

int SimulatedCdDrive::CurrentTrack() const {
  if (!hasDisc_ || tracks_.empty()) return 0;
  int start = 0;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    start += tracks_[i];
    // A position exactly on a boundary belongs to the track that starts there; the very end of the
    // disc falls through to the last track.
    if (positionMs_ < start) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(tracks_.size());
}

std::string SimulatedCdDrive::FormatPosition(int ms) const {
  char text[32];
  const auto msf = [&](int within) {
    // Rounds down to a whole frame: 61040 ms is 4578 frames, which gives 1 minute, 1 second and 3
    // frames, "01:01:03".
    const int frames = within * kFramesPerSecond / 1000;
    return std::array<int, 3>{frames / (60 * kFramesPerSecond), frames / kFramesPerSecond % 60, frames % kFramesPerSecond};
  };
  switch (format_) {
    case TimeFormat::Milliseconds:
      std::snprintf(text, sizeof text, "%d", ms);
      break;
    case TimeFormat::Msf: {
      const auto [m, s, f] = msf(ms);
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", m, s, f);
      break;
    }
    case TimeFormat::Tmsf: {
      int track = 1;
      while (track < static_cast<int>(tracks_.size()) && ms >= TrackStartMs(track + 1)) ++track;
      const auto [m, s, f] = msf(ms - TrackStartMs(track));
      std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", track, m, s, f);
      break;
    }
  }
  return text;
}

std::int32_t SimulatedCdDrive::ParsePosition(const std::string& text, int& ms) const {
  if (format_ == TimeFormat::Milliseconds) {
    if (!ReadInteger(text, ms)) return kMciErrBadInteger;
  } else {
    std::vector<int> parts;
    if (!ReadColonParts(text, parts)) return kMciErrBadInteger;
    // Parts left out count as zero, so in TMSF "2" is the start of track 2, while in MSF it is two
    // minutes.
    parts.resize(4, 0);
    if (format_ == TimeFormat::Tmsf) {
      const int track = parts[0];
      if (track < 1 || track > static_cast<int>(tracks_.size())) return kMciErrOutOfRange;
      // With a first track of 60000 ms, "2:0:10:0" is 60000 + 750 * 1000 / 75 = 70000 ms.
      ms = TrackStartMs(track) + ((parts[1] * 60 + parts[2]) * kFramesPerSecond + parts[3]) * 1000 / kFramesPerSecond;
    } else {
      ms = ((parts[0] * 60 + parts[1]) * kFramesPerSecond + parts[2]) * 1000 / kFramesPerSecond;
    }
  }
  // The end of the disc itself is allowed, since a play may run up to it.
  return ms >= 0 && ms <= DiscLengthMs() ? 0 : kMciErrOutOfRange;
}

std::int32_t SimulatedCdDrive::SendMciString(const char* command, char* reply, std::uint32_t replyLength) {
  // Logged before it is carried out, in its original case, so failed commands are in the log too.
  calls.push_back({MusicCall::Kind::Mci, command, false, reply != nullptr, replyLength, 0, 0});
  // A command that fails or has nothing to say leaves an empty reply instead of the caller's old
  // text.
  if (reply != nullptr && replyLength > 0) reply[0] = '\0';
  std::string text;
  const std::int32_t result = Execute(Words(Lower(command)), text);
  if (result != 0 || reply == nullptr || replyLength == 0) return result;
  // The terminating null needs room as well: "playing" takes 8 bytes.
  if (text.size() + 1 > replyLength) return kMciErrParamOverflow;
  WriteReply(text, false, reply, replyLength);
  return 0;
}

std::int32_t SimulatedCdDrive::Execute(const std::vector<std::string>& words, std::string& reply) {
  if (words.size() < 2) return kMciErrUnrecognizedCommand;
  const std::string& verb = words[0];
  if (words[1] != "cdaudio") return kMciErrInvalidDeviceName;
  if (verb == "open") {
    if (!hasDrive_) return kMciErrCannotLoadDriver;
    if (open_) return kMciErrDeviceOpen;
    open_ = true;
    // Each open starts in MSF again; a format set before the last close does not carry over.
    format_ = TimeFormat::Msf;
    return 0;
  }
  if (!open_) return kMciErrInvalidDeviceName;
  if (verb == "close") {
    // The mode is left alone, so a playing disc plays on and a later open finds it further along.
    open_ = false;
    return 0;
  }
  if (verb == "set") {
    if (words.size() != 5 || words[2] != "time" || words[3] != "format") return kMciErrUnrecognizedCommand;
    if (words[4] == "tmsf") format_ = TimeFormat::Tmsf;
    else if (words[4] == "msf") format_ = TimeFormat::Msf;
    else if (words[4] == "milliseconds" || words[4] == "ms") format_ = TimeFormat::Milliseconds;
    else return kMciErrBadTimeFormat;
    return 0;
  }
  // Comes before the readiness check because "status ... mode" must answer with no disc or during
  // spin-up too.
  if (verb == "status") return Status(words, reply);
  if (!Ready()) return kMciErrDeviceNotReady;
  if (verb == "play") return Play(words);
  if (verb == "stop") {
    mode_ = Mode::Stopped;
    return 0;
  }
  if (verb == "pause") {
    Pause();
    return 0;
  }
  return kMciErrUnrecognizedCommand;
}

std::int32_t SimulatedCdDrive::Status(const std::vector<std::string>& words, std::string& reply) {
  std::string item;
  for (std::size_t i = 2; i < words.size(); ++i) item += (i > 2 ? " " : "") + words[i];
  if (item == "mode") {
    if (!hasDisc_) reply = "open";
    else if (!Ready()) reply = "not ready";
    else reply = mode_ == Mode::Playing ? "playing" : mode_ == Mode::Paused ? "paused" : "stopped";
    return 0;
  }
  // The wording is checked before readiness, so an unknown item is reported as such even when the
  // drive is empty.
  if (item != "current track" && item != "number of tracks" && item != "position" &&
      !(words.size() == 5 && words[2] == "position" && words[3] == "track")) {
    return kMciErrUnrecognizedCommand;
  }
  if (!Ready()) return kMciErrDeviceNotReady;
  if (item == "current track") reply = std::to_string(CurrentTrack());
  else if (item == "number of tracks") reply = std::to_string(tracks_.size());
  else if (item == "position") reply = FormatPosition(positionMs_);
  else {
    int track = 0;
    // A leading minus counts as a number out of range: "-1" gets kMciErrOutOfRange, "x" gets
    // kMciErrBadInteger.
    if (!ReadInteger(words[4], track)) return words[4].front() == '-' ? kMciErrOutOfRange : kMciErrBadInteger;
    if (track < 1 || track > static_cast<int>(tracks_.size())) return kMciErrOutOfRange;
    reply = FormatPosition(TrackStartMs(track));
  }
  return 0;
}

std::int32_t SimulatedCdDrive::Play(const std::vector<std::string>& words) {
  // Without "from" play goes on where the drive stands, which is how a paused disc resumes;
  // without "to" it runs to the end of the disc, not to an earlier target.
  int from = positionMs_;
  int to = DiscLengthMs();
  for (std::size_t i = 2; i < words.size(); i += 2) {
    if (i + 1 >= words.size() || (words[i] != "from" && words[i] != "to")) return kMciErrUnrecognizedCommand;
    int& target = words[i] == "from" ? from : to;
    // Errors return before any member is changed, so a bad command leaves the current play
    // running.
    if (const std::int32_t result = ParsePosition(words[i + 1], target); result != 0) return result;
  }
  if (refusePlays_) return kMciErrHardware;
  // Also refuses a disc without tracks, where both ends are 0.
  if (from >= to) return kMciErrOutOfRange;
  positionMs_ = from;
  playToMs_ = to;
  mode_ = Mode::Playing;
  return 0;
}

bool SimulatedCdDrive::GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) {
  calls.push_back({MusicCall::Kind::ErrorText, "", false, text != nullptr, textLength, code, 0});
  static const std::map<std::int32_t, std::string> kTexts = {
      {kMciErrUnrecognizedCommand, "The driver cannot recognize the specified command."},
      {kMciErrHardware, "The specified device is not ready for use."},
      {kMciErrInvalidDeviceName, "The specified device is not open or is not recognized by MCI."},
      {kMciErrDeviceNotReady, "The device is not ready."},
      {kMciErrOutOfRange, "The specified parameter is out of range for the specified command."},
      {kMciErrBadInteger, "The specified integer is invalid for this command."},
  };
  const auto found = kTexts.find(code);
  // A code without an entry answers false and leaves the caller's buffer untouched.
  if (found == kTexts.end()) return false;
  WriteReply(found->second, false, text, textLength);
  return true;
}

bool SimulatedCdDrive::PlayWaveSound(const char* sound, std::uint32_t flags) {
  // The log holds null as an empty name plus a flag, so the two can be told apart.
  calls.push_back({MusicCall::Kind::PlaySound, sound ? sound : "", sound == nullptr, false, 0, 0, flags});
  return true;
}

}  // namespace tobrelle::music::testing
