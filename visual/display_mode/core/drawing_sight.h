#pragma once
// Whether anyone can see what tobrelle draws, so that it draws nothing that no one sees: its window is
// mapped, not wholly covered by other windows (VisibilityFullyObscured), and the monitor is on where the
// server reports it (DPMS). Until all three hold again the mode sleeps on its events; a monitor turned
// off sends none, so while that is all that keeps it from drawing it asks the server again now and
// then. No X type reaches these rules, so a native test drives them with a table.

#include <cstdint>

namespace tobrelle::visual {

// What the server says of the monitor.
enum class MonitorPower {
  On,
  Off,        // in standby, suspended or off: it shows nothing
  NotKnown,   // no DPMS on the server, or DPMS disabled: taken as on
};

// How often the monitor is asked about while it is what keeps the mode from drawing, and while the
// mode draws: a round trip a second costs nothing beside the frames.
inline constexpr std::uint64_t kMonitorAskPeriodUs = 1'000'000;

class DrawingSight {
 public:
  // `mapped`: as the window is when the mode starts; `monitorReported`: the server has DPMS.
  DrawingSight(bool mapped, bool monitorReported) : mapped_(mapped), monitorReported_(monitorReported) {}

  void Mapped(bool mapped) { mapped_ = mapped; }
  void FullyObscured(bool obscured) { obscured_ = obscured; }
  // The server's answer about the monitor, at `nowUs` of a monotonic clock.
  void Monitor(MonitorPower power, std::uint64_t nowUs);

  bool Seen() const;
  // Whether the monitor is to be asked about at `nowUs`: on a server with DPMS, while the window is
  // mapped and uncovered, a period after the last answer (at once before the first).
  bool AskMonitorAt(std::uint64_t nowUs) const;
  // Microseconds from `nowUs` until AskMonitorAt says yes; UINT64_MAX while it never will before an
  // event of the window's.
  std::uint64_t MicrosecondsUntilAsk(std::uint64_t nowUs) const;

 private:
  bool mapped_;
  bool monitorReported_;
  bool obscured_ = false;
  bool monitorOff_ = false;
  bool asked_ = false;
  std::uint64_t lastAnswerUs_ = 0;
};

}  // namespace tobrelle::visual
