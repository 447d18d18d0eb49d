#include "shell/toolkit/win32/choice_group.h"

#include <oleacc.h>

#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/core/choice_marks.h"
#include "shell/toolkit/win32/form.h"

namespace tobrelle::toolkit {

namespace {
constexpr wchar_t kChoiceClass[] = L"Tobrelle.Choice";
}  // namespace

class ChoiceButton final : public Container, private AccessibleDescriber {
 public:
  ChoiceButton(ChoiceGroup& group, const ChoiceSpec& spec) : group_(group), spec_(spec) {}

  bool Create(HWND parent, bool firstOfGroup) {
    const RECT at = spec_.label->bounds();
    // Of three choices the first gets WS_GROUP and the other two follow in its group, which runs
    // up to the next control with that style.
    WindowSpec window = ChildWindowSpec(kChoiceClass, WS_VISIBLE | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP : 0),
                                        parent, at.left, at.top, 0, 0);
    // Its text is the label's, access mark and all: the dialog manager finds access keys in window texts.
    window.title = spec_.label->text();
    if (!CreateWindowFromSpec(window)) return false;
    MakeAccessible(*this);
    return true;
  }

  int value() const { return spec_.value; }
  const ChoiceSpec& spec() const { return spec_; }

  // The tab stop is written even when the check stays the same: when the second choice is checked
  // after none was, the first stays unchecked but must lose WS_TABSTOP.
  void SetChecked(bool checked, bool tabStop) {
    const bool changed = checked != checked_;
    checked_ = checked;
    LONG style = GetWindowLongW(hwnd(), GWL_STYLE);
    style = tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    SetWindowLongW(hwnd(), GWL_STYLE, style);
    // Sent after checked_ is set, so that a screen reader asking back at once gets the new state.
    if (changed) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd(), OBJID_CLIENT, CHILDID_SELF);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_GETDLGCODE:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      case BM_GETCHECK:
        return checked_ ? BST_CHECKED : BST_UNCHECKED;
      case BM_CLICK:
        // An access key or an arrow key: the choice is chosen and has the focus, as a clicked radio button.
        if (GetFocus() != hwnd()) SetFocus(hwnd());
        group_.Choose(spec_.value);
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
          group_.Choose(spec_.value);
          return 0;
        }
        break;
      case WM_NCHITTEST:
        return HTTRANSPARENT;  // the pointer belongs to the marks and labels beneath
      case WM_UPDATEUISTATE: {
        // The focus cue shown or hidden (hidden until the keyboard is used): the form keeps the state.
        const LRESULT result = Container::HandleMessage(message, wParam, lParam);
        if (GetFocus() == hwnd()) group_.ShowFocus(this);
        return result;
      }
      default:
        break;
    }
    return Container::HandleMessage(message, wParam, lParam);
  }

  void OnFocus(bool gained) override { group_.ShowFocus(gained ? this : nullptr); }

 private:
  AccessibleFacts Describe() override {
    AccessibleFacts facts;
    facts.role = ROLE_SYSTEM_RADIOBUTTON;
    facts.name = WithoutAccessMarks(spec_.label->text());
    // Every choice can take the focus (the arrow keys reach those that are no tab stop).
    facts.state = STATE_SYSTEM_FOCUSABLE | (checked_ ? STATE_SYSTEM_CHECKED : 0);
    facts.defaultAction = L"Check";
    facts.keyboardShortcut = AccessKeyShortcut(spec_.label->text());
    RECT drawn;
    // The window has no size, so the place reported is that of mark and label together: a mark
    // from x 10 to 23 and a label from 28 to 90 give 10 to 90.
    UnionRect(&drawn, &spec_.mark->bounds(), &spec_.label->bounds());
    MapWindowPoints(GetParent(hwnd()), nullptr, reinterpret_cast<POINT*>(&drawn), 2);
    facts.screenBounds = drawn;
    return facts;
  }

  bool DoDefaultAction() override {
    // Unlike BM_CLICK, this does not move the focus first.
    group_.Choose(spec_.value);
    return true;
  }

  ChoiceGroup& group_;
  // A copy, but its mark and label are not owned: both elements must outlive the button.
  ChoiceSpec spec_;
  bool checked_ = false;
};

RECT ChoiceRow::pointerArea() const {
  RECT row;
  UnionRect(&row, &mark_.bounds(), &label_.bounds());
  return row;
}

ChoiceGroup::ChoiceGroup() { focusFrame_.SetVisible(false); }

// Defined here, where ChoiceButton is complete, since unique_ptr needs the whole type to delete
// it.
ChoiceGroup::~ChoiceGroup() = default;

bool ChoiceGroup::Create(Container& container, const std::vector<ChoiceSpec>& choices) {
  container_ = &container;
  buttons_.clear();
  rows_.clear();
  for (const ChoiceSpec& spec : choices) {
    auto button = std::make_unique<ChoiceButton>(*this, spec);
    if (!button->Create(container.hwnd(), buttons_.empty())) return false;
    buttons_.push_back(std::move(button));
    // Over the mark and the label, which it leaves to draw themselves.
    auto row = std::make_unique<ChoiceRow>(*spec.mark, *spec.label);
    row->onMouse = [this, value = spec.value](const MouseEvent& e) {
      if (e.action == MouseAction::Down) Choose(value);
    };
    container.Add(*row);
    rows_.push_back(std::move(row));
  }
  container.Add(focusFrame_);
  SetChecked(checked_);
  return true;
}

void ChoiceGroup::SetChecked(int value) {
  checked_ = value;
  std::vector<int> values;
  for (const auto& b : buttons_) values.push_back(b->value());
  const std::vector<ChoiceMarks> marks = ChoiceMarksFor(values, value);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(marks[i].checked, marks[i].tabStop);
}

HWND ChoiceGroup::WindowOf(int value) const {
  for (const auto& b : buttons_) {
    if (b->value() == value) return b->hwnd();
  }
  return nullptr;
}

HWND ChoiceGroup::TabStop() const {
  for (const auto& b : buttons_) {
    if (GetWindowLongW(b->hwnd(), GWL_STYLE) & WS_TABSTOP) return b->hwnd();
  }
  return nullptr;
}

void ChoiceGroup::Choose(int value) {
  if (onChoose) onChoose(value);
}

void ChoiceGroup::ShowFocus(const ChoiceButton* focused) {
  if (!focused) {
    focusFrame_.SetVisible(false);
    return;
  }
  RECT r = focused->spec().label->bounds();
  InflateRect(&r, 1, 1);
  focusFrame_.Move(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // Not while the window's focus cues are hidden (until the keyboard is used).
  focusFrame_.SetVisible(!FocusCuesHiddenFor(focused->hwnd()));
}

}  // namespace tobrelle::toolkit
