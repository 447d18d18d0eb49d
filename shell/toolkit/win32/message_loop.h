#pragma once
// The thread's message loop. Keyboard messages for the shell's forms go through the dialog manager
// first, so Tab moves the focus between their controls.

#include <functional>

namespace tobrelle::toolkit {

// Until WM_QUIT; gives its exit code.
int RunMessageLoop();

// While keepGoing() holds (checked before each message). A WM_QUIT is posted again for the outer loop.
void RunMessageLoopWhile(const std::function<bool()>& keepGoing);

}  // namespace tobrelle::toolkit
