#pragma once
// The lock that makes tobrelle-wayland one saver per Wayland session (the file session_lock_path.h
// names), held through flock(2) on the open file for the program's whole life, covering or waiting
// with --idle. The system lets it go with the process however that ends, so a file left by a saver that
// was killed is simply taken by the next one. The file holds the holder's process id, for the line a
// second start writes.

#include <sys/types.h>

#include <optional>
#include <string>

namespace tobrelle::visual {

class SessionLock {
 public:
  enum class State {
    Held,            // this process is the session's saver
    HeldByAnother,   // another saver of this session holds it: this one ends at once
    NotKept,         // no session to name, or the file cannot be opened: the saver runs without one
  };

  // Takes the lock at `path` without waiting; no path means NotKept.
  explicit SessionLock(const std::optional<std::string>& path);
  ~SessionLock();
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

  State state() const { return state_; }
  // With HeldByAnother: the process id the holder wrote, 0 when it could not be read.
  pid_t holder() const { return holder_; }

 private:
  int descriptor_ = -1;
  State state_ = State::NotKept;
  pid_t holder_ = 0;
};

}  // namespace tobrelle::visual
