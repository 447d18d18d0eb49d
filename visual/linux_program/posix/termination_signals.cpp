#include "visual/linux_program/posix/termination_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tobrelle::visual {

void DieBySignal(int signalNumber) {
  std::fflush(nullptr);
  signal(signalNumber, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signalNumber);
  std::_Exit(128 + signalNumber);  // only if the signal's default action were changed under us
}

TerminationSignals::TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  descriptor_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  // Without the descriptor a blocked signal would never be seen: leave them their default action, which
  // still ends the program.
  if (descriptor_ < 0) sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (descriptor_ >= 0) close(descriptor_);
}

int TerminationSignals::Arrived() {
  if (descriptor_ < 0) return 0;
  signalfd_siginfo info{};
  if (read(descriptor_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
  return static_cast<int>(info.ssi_signo);
}

}  // namespace tobrelle::visual
