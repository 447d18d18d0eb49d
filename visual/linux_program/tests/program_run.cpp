/*
 * Spawns a program with its standard output and error sent to two temporary files, waits for it,
 * then reads both files back. Files rather than pipes mean that a child writing a lot never blocks
 * on a reader that is still waiting for it to end.
 */
#include "visual/linux_program/tests/program_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace tobrelle::visual {
namespace {

// A file for one of the program's outputs, already unlinked: it goes when it is closed.
int CaptureFile() {
  char name[] = "/tmp/tobrelle-program-run-XXXXXX";
  const int descriptor = mkstemp(name);
  if (descriptor >= 0) unlink(name);
  return descriptor;
}

std::string ReadBack(int descriptor) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  off_t at = 0;
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so a
  // plain read would start at the end; pread names its own position.
  while ((got = pread(descriptor, buffer, sizeof buffer, at)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  close(descriptor);
  return text;
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  // These point into the strings of argv, which must not change until the spawn.
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);

  const int out = CaptureFile();
  const int err = CaptureFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  ProgramRun run;
  pid_t pid = 0;
  // When a file or the spawn fails, exitCode keeps its -1.
  if (out >= 0 && err >= 0 && posix_spawn(&pid, path.c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (out >= 0) run.out = ReadBack(out);
  if (err >= 0) run.err = ReadBack(err);
  return run;
}

}  // namespace tobrelle::visual
