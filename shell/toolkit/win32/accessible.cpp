/*
 * Gives windows an IAccessible object that says what they are. The describer's address is kept as
 * a property of the window; AnswerGetObject, called for WM_GETOBJECT, wraps the platform's
 * standard object in a DescribedObject and hands that out. Questions about the window's own name,
 * role, value, state, action or place look the describer up and ask for fresh facts, and the
 * others go to the standard object. Platform controls get there through a replaced window
 * procedure, which takes itself out again at WM_NCDESTROY. The property is a bare pointer, so the
 * describer must be detached before it is destroyed.
 */
#include "shell/toolkit/win32/accessible.h"

#include <objbase.h>
#include <oleacc.h>

namespace tobrelle::toolkit {

namespace {

constexpr wchar_t kDescriberProperty[] = L"Tobrelle.Accessible";
// The platform's own window procedure of a control that DescribePlatformControl wrapped.
constexpr wchar_t kPlatformProcedure[] = L"Tobrelle.PlatformProcedure";

// Null when the window has gone or its describer was detached; callers then fall back on the
// standard object or leave the message to the system.
AccessibleDescriber* DescriberOf(HWND hwnd) {
  return IsWindow(hwnd) ? static_cast<AccessibleDescriber*>(GetPropW(hwnd, kDescriberProperty)) : nullptr;
}

// A child given in another variant type, or with a number other than CHILDID_SELF, is not the
// window itself and is left to the standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Hands text out as a BSTR that the caller must free. An empty text gives S_FALSE and a null
// string, which tells a screen reader that there is nothing to read, as opposed to an error.
HRESULT GiveText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The object a window hands out: its own facts for itself, the standard object's answers for the rest. It
// reaches the window's describer afresh on every call, so a screen reader that keeps the object after the
// window has gone gets answers from the standard object (or none), never from a control that no longer exists.
class DescribedObject final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object without an AddRef, and the destructor
  // gives it back. The pointer may be null, which is why each use tests it.
  DescribedObject(HWND hwnd, IAccessible* standard) : hwnd_(hwnd), standard_(standard) {}
  ~DescribedObject() {
    if (standard_) standard_->Release();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the caller must release.
      AddRef();
      return S_OK;
    }
    // Anything else the standard object offers (IEnumVARIANT over the children, the identity interfaces).
    if (standard_) return standard_->QueryInterface(riid, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the object, and references_ with it, may be gone by
    // the time of the return.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: screen readers call the interface itself; late binding is not offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: navigation through the standard object.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    // Without a standard object there is no tree to move in, so this and the other forwarded calls
    // answer E_FAIL.
    return standard_ ? standard_->get_accParent(parent) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_ ? standard_->get_accChildCount(count) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_ ? standard_->get_accChild(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return standard_ ? standard_->get_accFocus(out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return standard_ ? standard_->get_accSelection(out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_ ? standard_->accNavigate(direction, start, end) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_ ? standard_->accHitTest(x, y, child) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_ ? standard_->accSelect(flags, child) : E_FAIL;
  }
  // Help, help topic and description come from the standard object even for the window itself, as
  // AccessibleFacts has no fields for them.
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return standard_ ? standard_->get_accHelp(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_ ? standard_->get_accHelpTopic(file, child, topic) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return standard_ ? standard_->get_accDescription(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // IAccessible: what the control is, from its describer.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    // The facts are a temporary that lives to the end of the whole statement, so the name passed
    // by reference is still there while GiveText copies it. GiveText also does the null check on
    // out.
    if (AccessibleDescriber* d = Own(child)) return GiveText(d->Describe().name, out);
    return standard_ ? standard_->get_accName(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    if (AccessibleDescriber* d = Own(child)) {
      // No value and an empty value are told apart: the first answers DISP_E_MEMBERNOTFOUND, the
      // second S_FALSE through GiveText.
      const std::optional<std::wstring> value = d->Describe().value;
      if (!value) {
        if (out) *out = nullptr;
        return DISP_E_MEMBERNOTFOUND;
      }
      return GiveText(*value, out);
    }
    return standard_ ? standard_->get_accValue(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (AccessibleDescriber* d = Own(child)) {
      if (!out) return E_POINTER;
      out->vt = VT_I4;
      out->lVal = d->Describe().role;
      return S_OK;
    }
    return standard_ ? standard_->get_accRole(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (AccessibleDescriber* d = Own(child)) {
      if (!out) return E_POINTER;
      long state = d->Describe().state;
      // What the window itself knows is added to the describer's state at the time of the call, so
      // describers need not keep track of visibility or focus.
      if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
      // The & binds before the ||. A window without WS_TABSTOP, such as a radio choice that Tab
      // passes over, still counts as focusable while it has the focus. GetFocus sees the calling
      // thread's focus, so this relies on the call running on the window's thread.
      if (GetWindowLongW(hwnd_, GWL_STYLE) & WS_TABSTOP || GetFocus() == hwnd_) state |= STATE_SYSTEM_FOCUSABLE;
      if (GetFocus() == hwnd_) state |= STATE_SYSTEM_FOCUSED;
      out->vt = VT_I4;
      out->lVal = state;
      return S_OK;
    }
    return standard_ ? standard_->get_accState(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    if (AccessibleDescriber* d = Own(child)) return GiveText(d->Describe().keyboardShortcut, out);
    return standard_ ? standard_->get_accKeyboardShortcut(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    if (AccessibleDescriber* d = Own(child)) return GiveText(d->Describe().defaultAction, out);
    return standard_ ? standard_->get_accDefaultAction(child, out) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    // A describer that returns false has no default action, and the caller learns it as
    // DISP_E_MEMBERNOTFOUND.
    if (AccessibleDescriber* d = Own(child)) return d->DoDefaultAction() ? S_OK : DISP_E_MEMBERNOTFOUND;
    return standard_ ? standard_->accDoDefaultAction(child) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (AccessibleDescriber* d = Own(child)) {
      if (!left || !top || !width || !height) return E_POINTER;
      RECT r{};
      // The rectangle the describer says it draws in goes before the window's own. The caller
      // wants a size and not the far corner: left 100 and right 173 give a width of 73.
      if (const std::optional<RECT> drawn = d->Describe().screenBounds) {
        r = *drawn;
      } else if (!GetWindowRect(hwnd_, &r)) {
        return E_FAIL;
      }
      *left = r.left;
      *top = r.top;
      *width = r.right - r.left;
      *height = r.bottom - r.top;
      return S_OK;
    }
    return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
  }

 private:
  // Null both for a child and for a window whose describer has gone, so each method needs a single
  // test before it turns to the standard object.
  AccessibleDescriber* Own(const VARIANT& child) const { return IsSelf(child) ? DescriberOf(hwnd_) : nullptr; }

  // Starts at one for the creator; AnswerGetObject gives that reference up once the answer is
  // made.
  LONG references_ = 1;
  HWND hwnd_;
  IAccessible* standard_;
};

// The window procedure of a platform control that DescribePlatformControl wrapped.
LRESULT CALLBACK DescribedPlatformControl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before anything else, because the WM_NCDESTROY branch removes the property and the
  // message must still reach the platform's procedure afterwards.
  const auto platform = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPlatformProcedure));
  if (message == WM_GETOBJECT) {
    // A zero answer falls through to the platform's procedure, so requests for objects other than
    // the client still get its reply.
    if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam)) return answer;
  } else if (message == WM_NCDESTROY) {
    DetachDescriber(hwnd);
    // The platform's procedure goes back in while its address is at hand; after this the window no
    // longer refers to the wrapper.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(platform));
    RemovePropW(hwnd, kPlatformProcedure);
  }
  return platform ? CallWindowProcW(platform, hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Stores the address and takes no ownership. Attaching again replaces the describer, since the
// property has one value per window.
void AttachDescriber(HWND hwnd, AccessibleDescriber* describer) {
  if (hwnd) SetPropW(hwnd, kDescriberProperty, reinterpret_cast<HANDLE>(describer));
}

// Objects already handed out stay valid: their next call finds no describer and goes to the
// standard object.
void DetachDescriber(HWND hwnd) {
  if (hwnd) RemovePropW(hwnd, kDescriberProperty);
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // The object's number comes as a 32-bit value in the wide parameter.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !DescriberOf(hwnd)) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard)))) {
    standard = nullptr;  // the object still answers for itself; it has no neighbours
  }
  auto* object = new DescribedObject(hwnd, standard);
  const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
  object->Release();  // the answer holds its own reference
  // A negative result is a failed HRESULT and must not go out as an answer. It becomes 0, and in
  // that case the Release above has already destroyed the object along with its standard one.
  return answer > 0 ? answer : 0;
}

void DescribePlatformControl(HWND hwnd, AccessibleDescriber* describer) {
  // The stored procedure marks a window as wrapped. Wrapping it twice would save
  // DescribedPlatformControl as the platform's procedure, and it would then call itself without
  // end. A second call therefore changes nothing, not even the describer.
  if (!hwnd || GetPropW(hwnd, kPlatformProcedure)) return;
  // Stored before the procedure is swapped, so that the first message to reach the wrapper finds
  // where to pass it on.
  SetPropW(hwnd, kPlatformProcedure, reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
  AttachDescriber(hwnd, describer);
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DescribedPlatformControl));
}

// Names the same object, OBJID_CLIENT, that AnswerGetObject answers for, so a reader that follows
// the event gets the described object.
void NotifyFocusChanged(HWND hwnd) { NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF); }

AccessibilityApartment::AccessibilityApartment() {
  const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE means that COM was already set up on this thread in the same way; that call counts too
  // and needs its own CoUninitialize. A failure, such as a thread already in the other threading
  // model, must not be balanced by one.
  entered_ = entered == S_OK || entered == S_FALSE;
}

// COM is counted per thread, so this object has to be destroyed on the thread that made it.
AccessibilityApartment::~AccessibilityApartment() {
  if (entered_) CoUninitialize();
}

}  // namespace tobrelle::toolkit
