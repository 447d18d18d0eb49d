#pragma once
// SIGTERM, SIGINT and SIGHUP, the ways a screen-saver daemon, an idle daemon and a terminal stop a
// program, as a file descriptor the frame loop waits on beside the display's connection: no handler
// runs in the middle of a frame, and the loop ends at a point of its own choosing.

namespace tobrelle::visual {

// Ends the process the way the signal's default action does, so that whoever waits for it (the daemon, a
// compositor's idle daemon) sees it killed by that signal, as it sees every other screen saver.
[[noreturn]] void DieBySignal(int signalNumber);

class TerminationSignals {
 public:
  // Blocks the three signals for the whole process (so before any thread starts: Mesa's
  // rasteriser threads inherit the mask) and opens the descriptor.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int Descriptor() const { return descriptor_; }  // -1 when it could not be opened
  // The one that arrived, or 0 (reads it off, never waits).
  int Arrived();

 private:
  int descriptor_ = -1;
};

}  // namespace tobrelle::visual
