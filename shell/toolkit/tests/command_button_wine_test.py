"""The dialog's four Command buttons driven as a person would, with the real pointer and keyboard under
Wine: hover, press, a press dragged off and back, a quick release, right and middle releases, a disabled
button, Tab. Checked through the Click counts the test window reports and through screenshots of the
faces, whose frames are matched against the committed skin pictures."""

import os
import struct
import time
import unittest

from bounds import bound
from win32 import WM_CLOSE
from wine_session import WineSession, test_program

HERE = os.path.dirname(os.path.abspath(__file__))
SKINS_DIR = os.path.join(HERE, "..", "win32", "skins")
TITLE = "Tobrelle Command Test"
PARK = (1000, 740)          # far from the test window
WM_APP_SET_ENABLED = 0x8001
HOVER = {0: "NotStarted", 1: "Idle", 2: "Hover", 3: "Focused", 4: "FocusedHover"}


def read_skin(name):
    with open(os.path.join(SKINS_DIR, name + ".bmp"), "rb") as f:
        data = f.read()
    width, height = struct.unpack_from("<ii", data, 18)

    def pixel(x, y):
        offset = 54 + (height - 1 - y) * width * 3 + x * 3
        b, g, r = data[offset:offset + 3]
        return (r, g, b)
    return pixel


# A face is told by two pixels of its top edge: the outermost row and the one inside it.
SIGNATURES = {}
for _name in ("Normal", "HighLight", "Selected", "Pressed", "Disable"):
    _pixel = read_skin(_name)
    SIGNATURES[(_pixel(30, 0), _pixel(30, 1))] = _name


class Button:
    def __init__(self, fields):
        self.name = fields[0]
        self.clicks = int(fields[1])
        self.hover = HOVER[int(fields[2])]
        self.skin = fields[3]
        self.reversed = fields[4] == "1"
        self.focus = fields[5] == "1"
        self.left, self.top, self.right, self.bottom = map(int, fields[6:10])

    @property
    def centre(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)


class CommandButtonUnderWine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = WineSession("command_button", sound=False)
        cls.session.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def setUp(self):
        s = self.session
        self.report_path = os.path.join(s.dir, f"report-{self._testMethodName}.txt")
        s.mouse_move(*PARK)
        self.process = s.start(test_program("shell/toolkit", "command-test-window.exe"),
                               [s.unix_to_windows(self.report_path)])
        # The first report waits for the program's start under Wine, seconds on a busy machine, as other
        # starts do; later reports come within a tick of what they show.
        self.wait(lambda b: len(b) == 4, "the test window's first report", timeout=20.0)
        self.xid = s.x_window(TITLE)

    def tearDown(self):
        s = self.session
        window = s.find_window(TITLE)
        if window is not None:
            s.post(window.hwnd, WM_CLOSE)  # the modal loop ends and the program with it
        try:
            self.process.wait(timeout=10)
        except Exception:
            self.process.stop()
        s.wait_window_gone(TITLE)

    # --- reading what the buttons show ------------------------------------------------------------------

    def buttons(self):
        try:
            with open(self.report_path) as f:
                lines = f.read().splitlines()
        except OSError:
            return {}
        return {b.name: b for b in (Button(line.split()) for line in lines if len(line.split()) == 10)}

    def wait(self, condition, what, timeout=5.0):
        timeout = bound(timeout)
        deadline = time.monotonic() + timeout
        while True:
            b = self.buttons()
            if b and condition(b):
                return b
            if time.monotonic() > deadline:
                self.fail(f"{what}: not seen within {timeout} s; last report {self.buttons_text()}")
            time.sleep(0.05)

    def buttons_text(self):
        return {n: (b.clicks, b.hover, b.skin, b.reversed, b.focus) for n, b in self.buttons().items()}

    def face(self, shot, name):
        """(skin told by its frame, light at the top) of a button in a screenshot."""
        b = self.buttons()[name]
        _, _, rows = self.session.pixels(shot)
        x = (b.left + b.right) // 2
        skin = SIGNATURES.get((rows[b.top][x], rows[b.top + 1][x]), f"unknown {rows[b.top][x]} {rows[b.top + 1][x]}")
        # Beside the caption: rows 4 and h - 5 of the centre show nothing but the gradient.
        top, bottom = rows[b.top + 4][b.left + 6], rows[b.bottom - 5][b.left + 6]
        return skin, top[0] > bottom[0]

    def assert_face(self, name, skin, light_on_top, shot_name):
        shot = self.session.screenshot(shot_name)
        self.assertEqual(self.face(shot, name), (skin, light_on_top), f"{name} in {shot}")

    def move_to(self, name, dx=0):
        # Wine sees no pointer motion outside its windows, so coming back from the parking place to the very
        # point it last saw would bring no move at all: every approach ends on a new point.
        self._approach = (getattr(self, "_approach", 0) + 1) % 4
        x, y = self.buttons()[name].centre
        self.session.mouse_move(x + dx + self._approach - 2, y)

    # --- the sequences ----------------------------------------------------------------------------------

    def test_hover_shows_highlight_and_leaving_shows_normal(self):
        self.assert_face("Cmd_Set", "Normal", True, "set-idle")
        self.move_to("Cmd_Set")
        self.wait(lambda b: b["Cmd_Set"].hover == "Hover" and b["Cmd_Set"].skin == "HighLight", "hover")
        self.assert_face("Cmd_Set", "HighLight", False, "set-hover")
        self.session.mouse_move(*PARK)
        self.wait(lambda b: b["Cmd_Set"].hover == "Idle" and b["Cmd_Set"].skin == "Normal", "pointer gone")
        self.assert_face("Cmd_Set", "Normal", True, "set-left")
        self.assertEqual(self.buttons()["Cmd_Set"].clicks, 0)

    def test_a_quick_press_and_release_clicks(self):
        s = self.session
        self.move_to("Cmd_Etc")
        self.wait(lambda b: b["Cmd_Etc"].hover == "Hover", "hover")
        s.mouse_down(1)
        self.wait(lambda b: b["Cmd_Etc"].hover == "FocusedHover" and b["Cmd_Etc"].skin == "Pressed", "press")
        self.assert_face("Cmd_Etc", "Pressed", False, "etc-pressed")
        s.mouse_up(1)
        self.wait(lambda b: b["Cmd_Etc"].clicks == 1, "one Click")
        self.assertEqual(self.buttons()["Cmd_Etc"].skin, "HighLightSelect")
        self.assert_face("Cmd_Etc", "HighLight", False, "etc-released")  # HighLightSelect is the same picture
        s.mouse_move(*PARK)
        self.wait(lambda b: b["Cmd_Etc"].hover == "Focused", "pointer gone from the focused button")
        self.assert_face("Cmd_Etc", "Selected", True, "etc-focused")
        self.assertEqual(self.buttons()["Cmd_Etc"].clicks, 1)

    def test_a_press_dragged_off_for_a_tick_and_back_raises_no_click(self):
        s = self.session
        self.move_to("Cmd_Set")
        self.wait(lambda b: b["Cmd_Set"].hover == "Hover", "hover")
        s.mouse_down(1)
        self.wait(lambda b: b["Cmd_Set"].hover == "FocusedHover", "press")
        s.mouse_move(*PARK)
        self.wait(lambda b: b["Cmd_Set"].hover == "Focused" and b["Cmd_Set"].skin == "Selected", "a tick away")
        self.assert_face("Cmd_Set", "Selected", True, "set-dragged-off")
        self.move_to("Cmd_Set")
        time.sleep(0.35)  # several ticks with the pointer back over the button, still held
        self.assertEqual(self.buttons()["Cmd_Set"].hover, "Focused")
        s.mouse_up(1)
        time.sleep(0.3)
        self.assertEqual(self.buttons()["Cmd_Set"].clicks, 0)
        self.move_to("Cmd_Set", dx=3)
        self.wait(lambda b: b["Cmd_Set"].hover == "FocusedHover" and b["Cmd_Set"].skin == "HighLightSelect",
                  "the next move after the release")
        self.assert_face("Cmd_Set", "HighLight", True, "set-back-after-release")  # normal gradient this time
        self.assertEqual(self.buttons()["Cmd_Set"].clicks, 0)

    def test_a_release_off_the_button_before_a_tick_still_clicks(self):
        s = self.session
        self.move_to("Cmd_Can")
        self.wait(lambda b: b["Cmd_Can"].hover == "Hover", "hover")
        s.mouse_down(1)
        self.wait(lambda b: b["Cmd_Can"].hover == "FocusedHover", "press")
        # Off and up in one go, well inside one 100 ms tick of the hover timer: the program is held meanwhile,
        # so that a busy machine cannot let a tick fall between the two.
        with self.process.held():
            s.xdotool("mousemove", PARK[0], PARK[1], "mouseup", 1)
        self.wait(lambda b: b["Cmd_Can"].clicks == 1, "Click after a release off the button")

    def test_right_and_middle_releases_click_and_change_nothing(self):
        s = self.session
        self.move_to("Cmd_Set")
        self.wait(lambda b: b["Cmd_Set"].hover == "Hover", "hover")
        s.click(3)  # right
        self.wait(lambda b: b["Cmd_Set"].clicks == 1, "Click on a right release")
        s.click(2)  # middle
        self.wait(lambda b: b["Cmd_Set"].clicks == 2, "Click on a middle release")
        b = self.buttons()["Cmd_Set"]
        self.assertEqual((b.hover, b.skin, b.focus), ("Hover", "HighLight", False))
        self.assert_face("Cmd_Set", "HighLight", False, "set-after-right-and-middle")

    def test_a_disabled_button_shows_disable_and_does_nothing(self):
        s = self.session
        self.assert_face("Cmd_BGM", "Disable", True, "bgm-disabled")
        self.move_to("Cmd_BGM")
        time.sleep(0.3)
        s.click(1)
        s.click(3)
        time.sleep(0.4)
        b = self.buttons()["Cmd_BGM"]
        self.assertEqual((b.clicks, b.skin), (0, "Disable"))
        self.assert_face("Cmd_BGM", "Disable", True, "bgm-disabled-clicked")
        # Enabled again from outside, the same press clicks.
        s.post(self.hwnd_of_test_window(), WM_APP_SET_ENABLED, 0, 1)
        self.wait(lambda b: b["Cmd_BGM"].skin == "Normal", "enabled again")
        s.mouse_move(*PARK)
        time.sleep(0.3)
        self.move_to("Cmd_BGM")
        self.wait(lambda b: b["Cmd_BGM"].hover in ("Hover", "FocusedHover"), "hover once enabled")
        s.click(1)
        self.wait(lambda b: b["Cmd_BGM"].clicks == 1, "Click once enabled")

    def test_tab_moves_the_focus_and_space_and_enter_press_the_focused_button(self):
        s = self.session
        s.focus(self.xid)
        s.key("Tab")
        b = self.wait(lambda b: any(x.focus and x.name != "Cmd_BGM" for x in b.values()), "focus by Tab")
        first = next(x.name for x in b.values() if x.focus)
        self.assertEqual(first, "Cmd_Etc", "Tab goes on from the disabled '...', where the focus started")
        self.wait(lambda b: b["Cmd_Etc"].hover == "Focused" and b["Cmd_Etc"].skin == "Selected", "Selected")
        self.assert_face("Cmd_Etc", "Selected", True, "etc-tabbed")
        s.key("space")
        self.wait(lambda b: b["Cmd_Etc"].clicks == 1, "Space clicks")
        self.wait(lambda b: b["Cmd_Etc"].skin == "Selected", "and the face is Selected again")
        s.key("Return")
        self.wait(lambda b: b["Cmd_Etc"].clicks == 2, "Enter presses the focused button")
        s.key("Tab")
        self.wait(lambda b: b["Cmd_Set"].focus and b["Cmd_Set"].skin == "Selected", "Tab to the next button")
        self.wait(lambda b: b["Cmd_Etc"].hover == "Idle" and b["Cmd_Etc"].skin == "Normal", "tabbed away")
        self.assert_face("Cmd_Etc", "Normal", True, "etc-tabbed-away")
        s.key("shift+Tab")
        self.wait(lambda b: b["Cmd_Etc"].focus, "Shift+Tab back")
        time.sleep(0.2)
        clicks = {x.name: x.clicks for x in self.buttons().values()}
        self.assertEqual(clicks, {"Cmd_BGM": 0, "Cmd_Etc": 2, "Cmd_Set": 0, "Cmd_Can": 0}, "Tab itself presses nothing")

    def hwnd_of_test_window(self):
        return self.session.wait_window(TITLE).hwnd


if __name__ == "__main__":
    unittest.main()
