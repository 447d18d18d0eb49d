"""The settings dialog as a keyboard user has it: the dialog given the focus by a click on its title, then only
keys. Tab and Shift+Tab go through the controls in reading order, the arrow keys through the three choices,
Space presses a skinned button (pressed look while the key is down), Enter presses 設定 or the focused button,
Escape ｷｬﾝｾﾙ, Alt and a letter a choice or a button; what they do is what the mouse does."""

import os
import time
import unittest

from wine_session import probe_path

from settings_dialog_access_wine_test import read_accessible
from settings_dialog_wine_test import (COMMAND_CLASS, DEFAULT_LOOK, LABEL, DialogCase, ini_text, ini_values,
                                       CAPTION, CHOOSER_TITLE, SOURCE_KEY, REPEAT_KEY, FILE_KEY)

CHOICE_CLASS = "Tobrelle.Choice"
# The surround colour of the Pressed skin, where every other skin has its outline: the outline of a pressed
# button is set in by one pixel.
PRESSED_SURROUND, OUTLINE = (236, 233, 216), (0, 60, 116)


class KeyboardCase(DialogCase):
    def open_for_keys(self, ini):
        self.write_ini(ini)
        w = self.open_dialog()
        kids = self.session.children(w.hwnd)
        # The choices' windows stand where their labels do: top to bottom the audio CD, no music, the file.
        choices = sorted((c for c in kids if c.cls == CHOICE_CLASS), key=lambda c: c.rect[1])
        self.assertEqual(len(choices), 3, "a window for each choice")
        self.choice = dict(zip((1, 0, 2), (c.hwnd for c in choices)))
        self.edit = next(c.hwnd for c in kids if c.cls.lower() == "edit" and c.parent == self.combo.hwnd)
        # No window manager gives the focus: a click on the title, as a person would, activates the dialog;
        # the X server's keyboard focus goes to its window as a window manager would send it.
        self.session.mouse_move(w.rect[0] + 120, w.rect[1] + 8)
        self.session.click()
        self.session.focus(self.xid)
        return w

    def focus(self):
        return int(self.session.probe("focus"))

    def wait_focus(self, hwnd, what):
        self.wait_for(lambda: self.focus() == hwnd, f"the focus on {what}")

    def press(self, *keys):
        self.session.key(*keys)

    def edge(self, button):
        """The pixel a quarter down the button's left edge: the outline, or the surround while pressed."""
        r = button.rect
        return self.picture("edge.png")[r[1] + (r[3] - r[1]) // 4][r[0]]


class TabOrderTest(KeyboardCase):
    def test_tab_goes_through_the_dialog_in_reading_order_and_back(self):
        # The audio CD chosen: its track box and the choices are tab stops, "..." (no file choice) is not.
        self.open_for_keys(ini_text(" 1", " 5"))
        self.wait_focus(self.choice[1], "the current choice when the dialog opens")
        order = [(self.edit, "the track box"), (self.look_button.hwnd, "映像…"), (self.etc_button.hwnd, "その他の作品"),
                 (self.set_button.hwnd, "設定"),
                 (self.cancel_button.hwnd, "ｷｬﾝｾﾙ"), (self.choice[1], "the choices, by the chosen one")]
        for hwnd, what in order:
            self.press("Tab")
            self.wait_focus(hwnd, what)
        for hwnd, what in reversed([(self.choice[1], "")] + order[:-1]):
            self.press("shift+Tab")
            self.wait_focus(hwnd, what or "the choices")
        self.press("Escape")
        self.assertEqual(self.shell.wait(15), 0)

    def test_with_the_file_chosen_dots_is_a_tab_stop_and_space_opens_the_chooser(self):
        s = self.session
        tune = os.path.join(s.dir, "loop.wav")
        with open(tune, "wb") as f:
            f.write(b"RIFF" + bytes(40))
        self.open_for_keys(ini_text(" 2", " 0", s.unix_to_windows(tune)))  # a file that exists: kept as chosen
        self.wait_focus(self.choice[2], "the file choice")
        self.press("Tab")  # the track box is disabled: "..." comes next
        self.wait_focus(self.file_button.hwnd, "\"...\"")
        self.press("space")
        chooser = s.wait_window(CHOOSER_TITLE, timeout=20, visible=True)
        self.assertEqual(chooser.parent, self.dialog.hwnd)
        s.focus(self.x_window_named(CHOOSER_TITLE))
        s.settle(chooser.hwnd)
        s.key("Escape")
        s.wait_window_gone(CHOOSER_TITLE, timeout=15)
        self.assertIsNotNone(s.find_window(CAPTION), "Escape in the chooser closes the chooser only")


class ChoiceKeysTest(KeyboardCase):
    def test_into_the_group_an_arrow_to_the_file_and_enter_saves_it(self):
        self.open_for_keys(ini_text(" 0", " 3"))
        self.wait_focus(self.choice[0], "no music, the current choice")
        self.press("Tab")  # out of the group: the track box and "..." are disabled
        self.wait_focus(self.look_button.hwnd, "映像…")
        self.press("shift+Tab")  # back into the group, where it was left
        self.wait_focus(self.choice[0], "no music")
        self.press("Down")
        self.wait_focus(self.choice[2], "the file choice")
        self.wait_for(lambda: self.edge(self.file_button) == OUTLINE, "the file choice enables \"...\"")
        self.press("Return")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "2", REPEAT_KEY: "3", FILE_KEY: "",
                                                       **DEFAULT_LOOK})

    def test_the_arrows_go_round_the_group_in_screen_order(self):
        self.open_for_keys(ini_text(" 1", " 0"))
        self.wait_focus(self.choice[1], "the audio CD")
        for key, source in (("Down", 0), ("Down", 2), ("Down", 1), ("Up", 2), ("Up", 0)):
            self.press(key)
            self.wait_focus(self.choice[source], f"choice {source} after {key}")
        self.wait_for(lambda: not self.combo_enabled(), "no music chosen: the track box disabled")
        self.press("Return")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(ini_values(self.read_ini())[SOURCE_KEY], "0")

    def test_an_access_key_chooses_and_moves_the_focus(self):
        self.open_for_keys(ini_text(" 1", " 0"))
        self.wait_focus(self.choice[1], "the audio CD")
        self.press("alt+m")  # "MP3、WAV(&M)"
        self.wait_focus(self.choice[2], "the file choice")
        self.press("alt+n")  # "無し(&N)"
        self.wait_focus(self.choice[0], "no music")
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.press("Return")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(ini_values(self.read_ini())[SOURCE_KEY], "0")


class ButtonKeysTest(KeyboardCase):
    ORIGINAL = ("; kept as it is\r\n[Section]\r\nBGM区分=   1\r\nBGMﾘﾋﾟｰﾄ= 3 \r\nBGMﾌｧｲﾙ=\r\n[Other]\r\nx=y"
                ).encode("cp932")

    def test_escape_after_a_change_leaves_the_file_byte_for_byte(self):
        self.open_for_keys(self.ORIGINAL)
        self.wait_focus(self.choice[1], "the audio CD")
        self.press("Down")
        self.wait_for(lambda: not self.combo_enabled(), "no music chosen")
        self.press("Escape")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ORIGINAL)

    def test_enter_on_a_focused_button_presses_that_one(self):
        self.open_for_keys(self.ORIGINAL)
        self.wait_focus(self.choice[1], "the audio CD")
        self.press("Down")
        self.wait_for(lambda: not self.combo_enabled(), "no music chosen")
        self.press("shift+Tab")
        self.wait_focus(self.cancel_button.hwnd, "ｷｬﾝｾﾙ")
        self.press("Return")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ORIGINAL, "ｷｬﾝｾﾙ, not 設定")

    def test_a_disabled_button_does_nothing_for_its_keys(self):
        # "..." without the file choice: no tab stop, and the mouse's focus on it presses nothing.
        s = self.session
        self.open_for_keys(ini_text(" 0", " 0"))
        self.wait_focus(self.choice[0], "no music")
        self.click_button(self.file_button)
        self.wait_focus(self.file_button.hwnd, "\"...\" by the mouse")
        s.mouse_move(self.dialog.rect[0] + 120, self.dialog.rect[1] + 8)
        self.press("space", "Return")
        time.sleep(1)
        self.assertIsNone(s.find_window(CHOOSER_TITLE), "no chooser")
        self.assertIsNone(self.shell.poll(), "Enter on a disabled button presses nothing, not even 設定")
        self.press("Escape")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), ini_text(" 0", " 0"), "nothing written")


STATE_SYSTEM_DEFAULT = 0x100
WM_CLOSE = 0x10


class DefaultButtonTest(KeyboardCase):
    """One button at a time shows itself as the one Enter presses (the darker ring inside its outline): the
    focused push button, else 設定; the focused one alone shows the dotted focus rectangle, and only once the
    keyboard has been used."""

    def looks(self):
        """Per button: whether it shows the default ring and whether it shows a dotted focus rectangle."""
        rows = self.picture("looks.png")
        seen = {}
        for b in self.buttons:
            left, top, right, bottom = b.rect
            middle = (top + bottom) // 2
            # The ring: the outline's colour at half its brightness, 3 pixels in (at 96 DPI).
            ring = rows[middle][left + 3] == tuple(c // 2 for c in rows[middle][left])
            # The focus rectangle, 5 pixels in: every other pixel of the light face inverted, so dark.
            column = [rows[y][left + 5] for y in range(top + 5, bottom - 5)]
            dark = sum(1 for p in column if sum(p) < 300)
            seen[b.hwnd] = (ring, dark >= len(column) // 3)
        return seen

    def choice_frame_shown(self):
        """Whether no music's label shows the dotted focus rectangle: its left edge, one pixel left of the
        label (x 35 of the panel at 96 DPI), every other pixel of the light band inverted."""
        rows = self.picture("choice.png")
        x, y = self.at_panel(LABEL[0][0] - 1, LABEL[0][1])
        return sum(1 for row in rows[y + 1:y + 12] if sum(row[x]) < 300) >= 3

    def expect(self, focused, what):
        """The ring on `focused` if it is a push button, else on 設定; the focus rectangle on `focused`
        alone (none while `focused` is None: the cues still hidden)."""
        default = focused if focused in self.names else self.set_button.hwnd
        want = {h: (h == default, h == focused) for h in self.names}

        def name(seen):
            return {self.names[h]: look for h, look in seen.items()}

        last = {}

        def matches():
            last["seen"] = self.looks()
            return last["seen"] == want

        try:
            self.wait_for(matches, what, timeout=5)
        except AssertionError:
            self.fail(f"{what}: (ring, focus) {name(last['seen'])}, expected {name(want)}")
        # The choice with the focus (no music) frames its label once the keyboard has been used.
        if focused in (None, self.choice[0]):
            self.assertEqual(self.choice_frame_shown(), focused is not None, f"{what}: the choice's focus rectangle")
        # Screen readers are told which one it is.
        states = {o["hwnd"]: o["state"] for o in read_accessible(self.session, self.dialog.hwnd)[1][COMMAND_CLASS]}
        self.assertEqual([self.names[h] for h in self.names if states[h] & STATE_SYSTEM_DEFAULT],
                         [self.names[default]], f"{what}: the default button screen readers hear of")

    def test_the_ring_follows_tab_and_comes_back_to_set_after_another_program(self):
        s = self.session
        # As Windows is set up out of the box, focus rectangles and access keys are not always shown (bit 0x20
        # of the first byte clear; Wine's prefix has it set, as a user who asked to see them always has).
        s.reg_add(r"HKCU\Control Panel\Desktop", "UserPreferencesMask", "1000028012000000", "REG_BINARY")
        self.addCleanup(s.reg_add, r"HKCU\Control Panel\Desktop", "UserPreferencesMask", "3000028012000000",
                        "REG_BINARY")  # the prefix's own, for the tests after this one
        self.open_for_keys(ini_text(" 0", " 0"))
        self.buttons = [self.look_button, self.etc_button, self.set_button, self.cancel_button]
        self.names = {self.look_button.hwnd: "映像", self.etc_button.hwnd: "その他の作品",
                      self.set_button.hwnd: "設定", self.cancel_button.hwnd: "ｷｬﾝｾﾙ"}
        self.wait_focus(self.choice[0], "no music")
        # Opened and activated with the mouse: no focus rectangle yet.
        self.expect(None, "before any key")
        for hwnd, what in ((self.look_button.hwnd, "映像"), (self.etc_button.hwnd, "その他の作品"),
                           (self.set_button.hwnd, "設定"), (self.cancel_button.hwnd, "ｷｬﾝｾﾙ"),
                           (self.choice[0], "the choices")):
            self.press("Tab")
            self.wait_focus(hwnd, what)
            self.expect(hwnd, f"Tab to {what}")
        self.press("Tab")
        self.wait_focus(self.look_button.hwnd, "映像 again")
        # Another program active: the dialog keeps 設定 as its default, and the focus where it was for its
        # return.
        other = s.start(probe_path(), ["activate", "60"], name="other-program")
        self.addCleanup(other.stop)
        window = s.wait_window("Tobrelle probe", timeout=30, visible=True)
        self.wait_for(lambda: int(s.probe("foreground")) == window.hwnd, "the other program active")
        self.expect(None, "another program active")
        # Back when the other program's window closes, as the system activates the window beneath it.
        s.post(window.hwnd, WM_CLOSE)
        s.wait_window_gone("Tobrelle probe", timeout=15)
        s.mouse_move(self.dialog.rect[0] + 120, self.dialog.rect[1] + 8)
        s.click()
        s.focus(self.xid)
        self.wait_focus(self.look_button.hwnd, "映像 after coming back")
        self.expect(self.look_button.hwnd, "back from another program")
        self.press("shift+Tab")
        self.wait_focus(self.choice[0], "the choices after coming back")
        self.expect(self.choice[0], "the choices after coming back")
        self.press("Return")
        self.assertEqual(self.shell.wait(15), 0, "Enter pressed 設定")


class OtherWorksKeyTest(KeyboardCase):
    def test_space_on_other_works_shows_the_press_and_opens_the_read_me_on_release(self):
        s = self.session
        self.put_read_me_beside_the_shell()  # what the button opens, as the mouse test sees it
        self.open_for_keys(ini_text(" 0", " 0"))
        self.wait_focus(self.choice[0], "no music")
        self.press("Tab", "Tab")  # past 映像…
        self.wait_focus(self.etc_button.hwnd, "その他の作品")
        self.wait_for(lambda: self.edge(self.etc_button) == OUTLINE, "the Selected look")
        s.xdotool("keydown", "space")
        try:
            self.wait_for(lambda: self.edge(self.etc_button) == PRESSED_SURROUND, "the Pressed look while down")
            time.sleep(0.5)
            self.assertEqual(self.read_me_windows(), [], "nothing opens while the key is down")
        finally:
            s.xdotool("keyup", "space")
        self.wait_read_me_opened()
        self.assertIsNotNone(s.find_window(CAPTION), "the dialog stays open")
        # Back in the dialog (Notepad took the activation), the focus is where it was.
        s.mouse_move(self.dialog.rect[0] + 120, self.dialog.rect[1] + 8)
        s.click()
        s.focus(self.xid)
        self.wait_focus(self.etc_button.hwnd, "その他の作品 again")
        self.press("Escape")
        self.assertEqual(self.shell.wait(15), 0)


if __name__ == "__main__":
    unittest.main()
