/*
 * Opens the lock file and tries flock on it once without blocking, with the outcome left in
 * state_. The descriptor stays open only while the lock is held, since closing it is what lets the
 * lock go.
 */
#include "visual/wayland/client/session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tobrelle::visual {
namespace {

pid_t ReadHolder(int descriptor) {
  char text[32] = {};
  const ssize_t got = pread(descriptor, text, sizeof text - 1, 0);
  // An empty file, which a second start can meet before the holder has written its id, gives 0, as
  // does text without a positive number.
  if (got <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? static_cast<pid_t>(pid) : 0;
}

void WriteHolder(int descriptor) {
  const std::string text = std::to_string(getpid()) + "\n";
  if (ftruncate(descriptor, 0) == 0) {
    // The id is only for the message of a second start: a short write leaves the lock itself whole.
    [[maybe_unused]] const ssize_t written = pwrite(descriptor, text.data(), text.size(), 0);
  }
}

}  // namespace

SessionLock::SessionLock(const std::optional<std::string>& path) {
  if (!path) return;
  descriptor_ = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor_ < 0) return;
  int taken;
  do {
    taken = flock(descriptor_, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) {
    state_ = State::Held;
    // Written only under the lock, so a second start never wipes the holder's id.
    WriteHolder(descriptor_);
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::HeldByAnother;
    holder_ = ReadHolder(descriptor_);
  }
  close(descriptor_);
  descriptor_ = -1;
}

SessionLock::~SessionLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace tobrelle::visual
