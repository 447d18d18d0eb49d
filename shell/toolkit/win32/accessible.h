#pragma once
// What the shell's own controls tell Active Accessibility (and through its proxy UI Automation, which
// screen readers read): a control that draws itself is, to the platform, a window with no role. A window
// that is to be read attaches a describer; its WM_GETOBJECT then hands out an IAccessible that answers
// role, name, value, state, default action and access key from the describer, and leaves navigation,
// parent, children and hit testing to the platform's standard object for the window
// (CreateStdAccessibleObject), so the control sits in the tree where its window is.
//
// The standard object, not the class proxies of CreateStdAccessibleProxyW: those would read a role from
// the style of a class the control only acts as, and Wine's oleacc does not have them (the call aborts),
// while the describer says the role itself.
//
//   class MyButton : public AccessibleDescriber { AccessibleFacts Describe() override; bool DoDefaultAction() override; };
//   AttachDescriber(hwnd, &button);                     // while the window lives
//   case WM_GETOBJECT: return AnswerGetObject(hwnd, wParam, lParam);
//   DescribePlatformControl(comboBox, &box);             // a window of the platform's classes
//   NotifyFocusChanged(hwnd);                            // at WM_SETFOCUS

#include <windows.h>

#include <optional>
#include <string>

namespace tobrelle::toolkit {

struct AccessibleFacts {
  long role = 0;                       // ROLE_SYSTEM_*
  std::wstring name;                   // as it reads, access marks removed
  std::optional<std::wstring> value;   // none: the object has no value
  long state = 0;                      // STATE_SYSTEM_*; focusable and focused are added from the window
  std::wstring defaultAction;          // empty: none
  std::wstring keyboardShortcut;       // "Alt+O"
  std::optional<RECT> screenBounds;    // where it is drawn, when that is not its window's rectangle
};

class AccessibleDescriber {
 public:
  virtual ~AccessibleDescriber() = default;
  virtual AccessibleFacts Describe() = 0;
  // The default action, as a click would do it; false when there is none.
  virtual bool DoDefaultAction() { return false; }
};

// The describer answers for hwnd until it is detached; detach before either goes.
void AttachDescriber(HWND hwnd, AccessibleDescriber* describer);
void DetachDescriber(HWND hwnd);

// The answer to WM_GETOBJECT for a window with a describer: an object for OBJID_CLIENT, 0 (let the
// system answer) for every other object or where no object can be made.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam);

// A platform control (a combo box, a track bar) described by the shell: its window procedure is wrapped so
// that WM_GETOBJECT is answered from `describer` first, and unwrapped again as the window goes. Once per
// window.
void DescribePlatformControl(HWND hwnd, AccessibleDescriber* describer);

// Tells screen readers that hwnd has taken the keyboard focus.
void NotifyFocusChanged(HWND hwnd);

// COM on the thread for as long as a form answers screen readers of other processes: their calls reach the
// objects through the thread's message loop. A failure leaves the objects unreachable from outside, and
// nothing else.
class AccessibilityApartment {
 public:
  AccessibilityApartment();
  ~AccessibilityApartment();
  AccessibilityApartment(const AccessibilityApartment&) = delete;
  AccessibilityApartment& operator=(const AccessibilityApartment&) = delete;

 private:
  bool entered_ = false;
};

}  // namespace tobrelle::toolkit
