"""The settings dialog as a screen reader reads it: through Active Accessibility (AccessibleObjectFromWindow,
which UI Automation's proxy and so Narrator and NVDA use), every control says what it is, what it is called
and what state it is in; the default action of a button presses it. (That a change of focus is announced is
checked inside one process by toolkit-check: Wine 8 delivers no focus event to another process's hook.)"""

import json
import os
import unittest

from settings_dialog_wine_test import DialogCase, ini_text, ini_values, CAPTION, SOURCE_KEY

ROLE_DIALOG, ROLE_STATICTEXT, ROLE_TEXT, ROLE_PUSHBUTTON, ROLE_RADIOBUTTON, ROLE_COMBOBOX = (
    0x12, 0x29, 0x2A, 0x2B, 0x2D, 0x2E)
UNAVAILABLE, FOCUSED, CHECKED, READONLY, FOCUSABLE = 0x1, 0x4, 0x10, 0x40, 0x100000


def read_accessible(session, hwnd):
    """What the probe reads through AccessibleObjectFromWindow for the window and each of its windows: the
    window's own object, and every object by window class."""
    objects = [json.loads(line) for line in session.probe("accessible", hwnd).splitlines() if line.startswith("{")]
    by_class = {}
    for o in objects:
        by_class.setdefault(o["class"], []).append(o)
    return objects[0], by_class


class AccessCase(DialogCase):
    def read(self):
        """What the probe reads for the dialog and each of its windows, by window class."""
        return read_accessible(self.session, self.dialog.hwnd)

    def by_hwnd(self, objects, hwnd):
        return next(o for group in objects.values() for o in group if o["hwnd"] == hwnd)

    def give_focus(self):
        self.session.mouse_move(self.dialog.rect[0] + 120, self.dialog.rect[1] + 8)
        self.session.click()
        self.session.focus(self.xid)


class ReadTest(AccessCase):
    def test_every_control_has_its_role_name_and_state(self):
        s = self.session
        tune = os.path.join(s.dir, "loop.wav")
        with open(tune, "wb") as f:
            f.write(b"RIFF" + bytes(40))
        s_path = s.unix_to_windows(tune)  # a file that exists: the loader keeps its path
        self.write_ini(ini_text(" 1", " 5", s_path))
        self.open_dialog()
        self.give_focus()
        dialog, objects = self.read()
        self.assertEqual((dialog["class"], dialog["role"], dialog["name"]), ("Tesvarin_P", ROLE_DIALOG, CAPTION))

        buttons = {self.by_hwnd(objects, b.hwnd)["name"]: self.by_hwnd(objects, b.hwnd)
                   for b in (self.file_button, self.etc_button, self.set_button, self.cancel_button)}
        # "..." is read by what it does.
        self.assertEqual(sorted(buttons), sorted(["ﾌｧｲﾙを選ぶ…", "その他の作品(O)", "設定", "ｷｬﾝｾﾙ"]))
        for name, b in buttons.items():
            with self.subTest(button=name):
                self.assertEqual(b["role"], ROLE_PUSHBUTTON)
                self.assertEqual(b["action"], "Press")
                # "..." without the file choice is unavailable, the rest can be pressed and tabbed to.
                self.assertEqual(bool(b["state"] & UNAVAILABLE), name == "ﾌｧｲﾙを選ぶ…")
                self.assertEqual(bool(b["state"] & FOCUSABLE), name != "ﾌｧｲﾙを選ぶ…")
        self.assertEqual(buttons["その他の作品(O)"]["shortcut"], "Alt+O")

        choices = sorted(objects["Tobrelle.Choice"], key=lambda o: o["location"][1])
        self.assertEqual([c["name"] for c in choices], ["音楽CD", "無し(N)", "MP3、WAV(M)"], "in screen order")
        for c, checked, shortcut in zip(choices, (True, False, False), (None, "Alt+N", "Alt+M")):
            with self.subTest(choice=c["name"]):
                self.assertEqual(c["role"], ROLE_RADIOBUTTON)
                self.assertEqual(bool(c["state"] & CHECKED), checked)
                self.assertEqual(c["shortcut"], shortcut)
                self.assertEqual(c["action"], "Check")
        # The chosen one has the focus (given when the dialog was activated); the others can take it.
        def focused():
            return [o["name"] for o in self.read()[1]["Tobrelle.Choice"] if o["state"] & FOCUSED]

        self.wait_for(focused, "a choice with the focus")
        self.assertEqual(focused(), ["音楽CD"])
        self.assertTrue(all(c["state"] & FOCUSABLE for c in choices))
        # A choice is where its mark and label are drawn: from the mark at x 20 to past the label's start.
        left, top, width, height = choices[0]["location"]
        px, py = self.at_panel(20, 56)
        self.assertEqual((left, top), (px, py))
        self.assertGreater(left + width, px + 36)
        self.assertGreaterEqual(height, 13)

        combo = self.by_hwnd(objects, self.combo.hwnd)
        self.assertEqual((combo["role"], combo["name"], combo["value"]), (ROLE_COMBOBOX, "曲目をﾘﾋﾟｰﾄ", "5"))
        self.assertFalse(combo["state"] & UNAVAILABLE, "the audio CD is chosen")
        # The field inside it, which takes the focus, reads by the same name.
        (field,) = objects["Edit"]
        self.assertEqual((field["role"], field["name"], field["value"]), (ROLE_TEXT, "曲目をﾘﾋﾟｰﾄ", "5"))

        (label,) = objects["Tobrelle.LabelReader"]
        self.assertEqual((label["role"], label["name"]), (ROLE_STATICTEXT, s_path))
        self.assertTrue(label["state"] & READONLY)
        self.session.post(self.dialog.hwnd, 0x10)  # WM_CLOSE
        self.assertEqual(self.shell.wait(15), 0)


class NamesWithoutWordsTest(AccessCase):
    """What shows no words on screen still reads as words: "...", and the file label while no file is chosen,
    in the user's language."""

    def test_the_file_button_and_an_empty_file_label_in_both_languages(self):
        for locale, choose, no_file, repeat in (("ja", "ﾌｧｲﾙを選ぶ…", "ﾌｧｲﾙなし", "曲目をﾘﾋﾟｰﾄ"),
                                                ("c", "Choose a file…", "No file chosen", "track to repeat")):
            with self.subTest(locale=locale):
                if locale != self.LOCALE:
                    self.open_session("-" + locale, locale=locale)
                self.write_ini(ini_text(" 0", " 0"))
                self.open_dialog()
                _, objects = self.read()
                self.assertEqual(self.by_hwnd(objects, self.file_button.hwnd)["name"], choose)
                (label,) = objects["Tobrelle.LabelReader"]
                self.assertEqual((label["role"], label["name"]), (ROLE_STATICTEXT, no_file))
                (field,) = objects["Edit"]
                self.assertEqual(field["name"], repeat)
                self.session.post(self.dialog.hwnd, 0x10)  # WM_CLOSE
                self.assertEqual(self.shell.wait(15), 0)


class DefaultActionTest(AccessCase):
    ORIGINAL = "[Section]\r\nBGM区分= 1\r\nBGMﾘﾋﾟｰﾄ= 3\r\nBGMﾌｧｲﾙ=\r\n".encode("cp932")

    def test_a_choice_checks_by_its_default_action_and_cancel_closes_by_its_own(self):
        self.write_ini(self.ORIGINAL)
        self.open_dialog()
        _, objects = self.read()
        none = next(o for o in objects["Tobrelle.Choice"] if o["name"] == "無し(N)")
        self.assertEqual(self.session.probe("do-default", none["hwnd"]).strip(), "0x00000000")
        self.wait_for(lambda: not self.combo_enabled(), "no music chosen: the track box disabled")
        _, objects = self.read()
        checked = [o["name"] for o in objects["Tobrelle.Choice"] if o["state"] & CHECKED]
        self.assertEqual(checked, ["無し(N)"])
        self.assertEqual(self.session.probe("do-default", self.cancel_button.hwnd).strip(), "0x00000000")
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ORIGINAL, "ｷｬﾝｾﾙ writes nothing")

    def test_set_saves_by_its_default_action(self):
        self.write_ini(self.ORIGINAL)
        self.open_dialog()
        _, objects = self.read()
        file_choice = next(o for o in objects["Tobrelle.Choice"] if o["name"] == "MP3、WAV(M)")
        self.session.probe("do-default", file_choice["hwnd"])
        self.wait_for(lambda: not self.combo_enabled(), "the file chosen")
        self.session.probe("do-default", self.set_button.hwnd)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(ini_values(self.read_ini())[SOURCE_KEY], "2")


if __name__ == "__main__":
    unittest.main()
