#pragma once
// A CD drive behind the "cdaudio" device, for the tests of the CD player on machines without one.
// It answers the command strings as a drive does: "open", "set ... time format tmsf|msf|
// milliseconds", "status ... mode|current track|number of tracks|position [track N]",
// "play [from P] [to P]", "pause", "stop", "close", with MCI's error codes for a device that is not
// open, a drive that is not ready, a track out of range and a position that is no number. Play runs on
// by itself as Advance() lets time pass: the current track moves on at each track's end, and at the
// end of the disc the drive stops and returns to its start. Like a real drive it keeps playing after
// "close" unless it was stopped.

#include <string>
#include <vector>

#include "shell/music/core/music_platform.h"
#include "shell/music/tests/music_call_log.h"

namespace tobrelle::music::testing {

// MCI error codes the drive answers with.
inline constexpr std::int32_t kMciErrUnrecognizedCommand = 256 + 5;
inline constexpr std::int32_t kMciErrHardware = 256 + 6;
inline constexpr std::int32_t kMciErrInvalidDeviceName = 256 + 7;  // not open, or no such device
inline constexpr std::int32_t kMciErrDeviceOpen = 256 + 9;
inline constexpr std::int32_t kMciErrCannotLoadDriver = 256 + 10;
inline constexpr std::int32_t kMciErrParamOverflow = 256 + 12;
inline constexpr std::int32_t kMciErrBadInteger = 256 + 14;
inline constexpr std::int32_t kMciErrDeviceNotReady = 256 + 20;
inline constexpr std::int32_t kMciErrOutOfRange = 256 + 26;
inline constexpr std::int32_t kMciErrBadTimeFormat = 256 + 37;

class SimulatedCdDrive final : public MusicPlatform, public MusicCallLog {
 public:
  // A machine with or without a CD drive; a drive starts empty.
  explicit SimulatedCdDrive(bool hasDrive = true) : hasDrive_(hasDrive) {}

  // Audio tracks, their lengths in milliseconds.
  void InsertDisc(std::vector<int> trackLengthsMs);
  void RemoveDisc();
  // The drive spins the disc up: for that long it answers "not ready" and fails every other query.
  void SpinUp(int ms) { spinUpMs_ = ms; }
  // Another program (or the drive's own button) pauses it.
  void Pause();
  // Another program stops it where it stands.
  void Stop() { mode_ = Mode::Stopped; }
  // Every play command fails with a hardware error while this is set.
  void RefusePlays(bool refuse) { refusePlays_ = refuse; }
  void Advance(int ms);

  // What a listener would hear.
  bool Playing() const { return mode_ == Mode::Playing; }
  int CurrentTrack() const;  // 1-based; 0 without a disc
  int PositionMs() const { return positionMs_; }
  bool IsOpen() const { return open_; }

  std::int32_t SendMciString(const char* command, char* reply, std::uint32_t replyLength) override;
  bool GetMciErrorString(std::int32_t code, char* text, std::uint32_t textLength) override;
  bool PlayWaveSound(const char* sound, std::uint32_t flags) override;
  std::uint32_t WaveOutDeviceCount() override { return 0; }

 private:
  enum class Mode { Stopped, Playing, Paused };
  enum class TimeFormat { Msf, Tmsf, Milliseconds };

  std::int32_t Execute(const std::vector<std::string>& words, std::string& reply);
  std::int32_t Status(const std::vector<std::string>& words, std::string& reply);
  std::int32_t Play(const std::vector<std::string>& words);
  bool Ready() const { return hasDisc_ && spinUpMs_ <= 0; }
  int DiscLengthMs() const;
  int TrackStartMs(int track) const;
  std::string FormatPosition(int ms) const;
  // 0, or the error code for a text that is no position in the current time format or lies off the disc.
  std::int32_t ParsePosition(const std::string& text, int& ms) const;

  bool hasDrive_;
  bool open_ = false;
  bool hasDisc_ = false;
  bool refusePlays_ = false;
  int spinUpMs_ = 0;
  std::vector<int> tracks_;
  Mode mode_ = Mode::Stopped;
  TimeFormat format_ = TimeFormat::Msf;
  int positionMs_ = 0;
  int playToMs_ = 0;
};

}  // namespace tobrelle::music::testing
