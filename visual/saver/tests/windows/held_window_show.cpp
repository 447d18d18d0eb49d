// The test build's BeforeWindowShows: with TOBRELLE_TEST_HOLD_EVENT set, the first window, created and
// titled, waits before it shows until the event of that name is set (tobrelle-probe set-event NAME ...).
// The program creates the event (manual reset) before it waits, so a test that opens it knows the window
// is held; the wait ends after a minute in any case, so that a test that died leaves no saver held.

#include <windows.h>

#include <cstdlib>

#include "visual/saver/win32/before_window_shows.h"

namespace tobrelle::visual {
namespace {

constexpr DWORD kLongestHoldMs = 60000;
bool heldOnce = false;  // the first window only: the others show as they are made

}  // namespace

void BeforeWindowShows() {
  const char* name = std::getenv("TOBRELLE_TEST_HOLD_EVENT");
  if (heldOnce || name == nullptr || *name == '\0') return;
  heldOnce = true;
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
  if (event == nullptr) return;
  WaitForSingleObject(event, kLongestHoldMs);
  CloseHandle(event);
}

}  // namespace tobrelle::visual
