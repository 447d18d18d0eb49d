#pragma once
// The thread's message loop. Keyboard messages for the shell's forms go through the dialog manager
// first, so Tab moves the focus between their controls.

#include <windows.h>

#include <functional>

namespace tobrelle::toolkit {

// Until WM_QUIT; gives its exit code.
int RunMessageLoop();

// Until WM_QUIT, like RunMessageLoop, and whenever `object` (a kernel object that resets itself when a
// wait is satisfied, such as a synchronisation timer) is signalled, calls onSignalled. The thread sleeps
// until one of them comes; a signalled object is served before waiting messages, and the messages that
// wait are all handled before the next call, so neither starves the other. Gives WM_QUIT's exit code.
int RunMessageLoopServing(HANDLE object, const std::function<void()>& onSignalled);

// While keepGoing() holds (checked before each message). A WM_QUIT is posted again for the outer loop.
void RunMessageLoopWhile(const std::function<bool()>& keepGoing);

}  // namespace tobrelle::toolkit
