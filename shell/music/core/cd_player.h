#pragma once
// The audio-CD player: the system's "cdaudio" device in tracks/minutes/seconds/frames, played
// through or with one track repeated, watched by show mode's 200 ms timer.
//
// Show mode calls OpenCdAudio once at its start and then enables its 200 ms timer; each tick calls
// SuperviseCdAudio and keeps the timer only while it answers true (a false answer is final). At its
// end show mode calls CloseCdAudio, and only while the timer still runs: once supervision has given
// up, the device is left alone.

#include <array>
#include <cstdint>

#include "shell/music/core/mci_channel.h"
#include "shell/music/core/music_platform.h"

namespace tobrelle::music {

class CdPlayer {
 public:
  CdPlayer(MciChannel& channel, MusicPlatform& platform) : channel_(channel), platform_(platform) {}
  CdPlayer(const CdPlayer&) = delete;
  CdPlayer& operator=(const CdPlayer&) = delete;

  // Opens the device and sets its time format; sends no play. Failures pass unnoticed here: the
  // first supervision tick finds a device that does not answer.
  void OpenCdAudio();

  // One tick: asks the device for its current track, its number of tracks and its mode, and starts
  // play when the disc has stopped (repeatTrack 0) or has stopped or left the track to repeat.
  // False when the device cannot tell its current track or number of tracks (no drive, no disc, the
  // disc taken out), or, with a track to repeat, when the current track is not a number.
  bool SuperviseCdAudio(std::int16_t repeatTrack);

  // Stops and closes the device.
  void CloseCdAudio();

 private:
  bool ModeIsStopped() const;

  MciChannel& channel_;
  MusicPlatform& platform_;
  std::array<char, 256> CdModeBuffer{};
};

}  // namespace tobrelle::music
