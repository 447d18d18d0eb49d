#pragma once
// When the saver lays its windows out over the monitors, and when a window's going ends the saver. Pure
// rules, so that a display change in the middle of a layout, a monitor that goes, a window closed for
// good and a layout that leaves nothing can be driven by a test; the program carries out what they answer.
//
// Creating a window lets other threads' sent messages in, so a display change can arrive while a layout
// is in hand: it is taken up once that layout is done, never inside it. A window destroyed because its
// monitor went is retired and the saver runs on; any other window's going takes the whole saver with it,
// and so does a change of layout after which no window is left.

#include <cstddef>

namespace tobrelle::visual {

enum class AfterLayout {
  Done,  // the windows match the monitors
  LayOutAgain,  // the displays changed while the layout was in hand: lay out once more
  EndSaver,  // no window is left after a change: the saver ends rather than leave the desktop bare
};

class LayoutSchedule {
 public:
  // The start or a display change asks for a layout. True: lay out now, then call LayoutDone. False: a
  // layout is already in hand (it runs once more when done), or the saver is ending.
  bool LayoutAsked();
  // The layout in hand is applied, and `liveWindows` windows are left. The first layout of all is the
  // start's, which nothing ends: with no window the program never runs its loop.
  AfterLayout LayoutDone(std::size_t liveWindows);
  // Whether the layout in hand is the first, the start's (a pointer moved by the system since is no move of
  // the user's).
  bool firstLayout() const { return !firstDone_; }

  // A window is being destroyed; `retired` when it goes because its monitor went. True when the saver
  // ends with it: the loop is told to end and every other window goes too (which answers false).
  bool WindowDestroyed(bool retired);
  // The saver ends: one of the answers above said so.
  bool ending() const { return ending_; }

 private:
  bool layingOut_ = false;
  bool stale_ = false;      // the displays changed again while laying out
  bool firstDone_ = false;  // the start's layout is done
  bool ending_ = false;
};

}  // namespace tobrelle::visual
