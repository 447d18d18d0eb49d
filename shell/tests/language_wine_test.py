"""Tobrelle.scr in the user's display language: Japanese on a Japanese one (settings_dialog_wine_test.py and
show_mode_wine_test.py check that), English on any other, in the same layout. The buttons' captions are read from
their windows, the labels' texts from the screen: the probe draws the expected text in the expected face as a
label draws it, and that picture must stand where the label is."""

import os
import unittest

from settings_dialog_wine_test import (DEFAULT_LOOK, DialogCase, ini_text, ini_values, CAPTION, OUTLINE_NORMAL, SOURCE_KEY, REPEAT_KEY,
                                  FILE_KEY)
from tobrelle_wine import WineSession, dist_path, japanese_glibc_locale

CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETCURSEL = 0x146, 0x149, 0x147
WM_NEXTDLGCTL = 0x28
REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"
JAPANESE_FACE = "ＭＳ Ｐゴシック"

# The panel's labels: text, place in the panel (pixels), the width the text may take there, how it is drawn
# ("keys": the choices' access keys underlined). The CD's label must end before the track list at x 92.
LABELS = [
    ("Music", (21, 24), 109, "centre"),  # inside the heading's frame, whose line is at x 20
    ("&CD", (36, 56), 56, "keys"),
    ("track to repeat", (136, 56), 200, "left"),
    ("&No music", (36, 76), 150, "keys"),
    ("&MP3 or WAV file", (36, 96), 150, "keys"),
]
LABEL_ROWS = 15
# Buttons in the layout of the Japanese dialog: caption, place, size, whether inside the panel.
BUTTONS = [("...", (36, 116), (29, 21), True), ("&Other works", (192, 200), (125, 25), False),
           ("OK", (320, 200), (73, 25), False), ("Cancel", (396, 200), (69, 25), False)]


def check_chooser(case, title, filter_text):
    """Opens the file chooser with "..." of the open dialog: its title, its owner and its one filter; then
    cancels it with Escape."""
    s = case.session
    case.click_button(case.file_button)
    chooser = s.wait_window(title, timeout=20)
    case.assertEqual(chooser.parent, case.dialog.hwnd, "owned by the dialog")
    lists = [s.probe("combo-items", c.hwnd).splitlines() for c in s.children(chooser.hwnd)
             if c.cls.lower() == "combobox"]
    case.assertIn([filter_text], lists, "the one filter in the list of file types")
    s.focus(s.x_window(title))
    s.key("Escape")
    s.wait_window_gone(title, timeout=15)


def dark(grey):
    return grey < 100


class EnglishCase(DialogCase):
    LOCALE = "c"
    FONT = "message"  # the system's message font, as Windows' own dialogs have it in English

    def ink(self, text, width, height, fmt, grey):
        lines = self.session.probe("text-ink", self.FONT, width, height, fmt, grey, text).splitlines()
        self.font_used = lines[0]
        return [[int(line[i:i + 2], 16) for i in range(0, 2 * width, 2)] for line in lines[1:1 + height]]

    def assert_text_at(self, rows, text, x, y, width, height, fmt):
        """The label's text as the probe draws it, pixel for pixel where either is dark. Centred text may
        stand one pixel to either side: the centre of an odd gap is rounded one way or the other."""
        background = rows[y + height - 1][x + width - 1]
        expected = self.ink(text, width, height, fmt, sum(background) // 3)
        wanted = {(i, j) for j in range(height) for i in range(width) if dark(expected[j][i])}
        self.assertGreater(len(wanted), 20, f"{text!r} draws something ({self.font_used})")
        candidates = []
        for dx in ((-1, 0, 1) if fmt == "centre" else (0,)):
            shifted = {(i + dx, j) for i, j in wanted}
            seen = {(i, j) for j in range(height) for i in range(width) if dark(sum(rows[y + j][x + i]) // 3)}
            candidates.append((len(shifted ^ seen), shifted, seen))
        differing, wanted, seen = min(candidates, key=lambda c: c[0])
        picture = "\n".join("".join("#" if (i, j) in wanted and (i, j) in seen else "w" if (i, j) in wanted else
                                     "s" if (i, j) in seen else "." for i in range(width)) for j in range(height))
        self.assertLessEqual(differing, len(wanted) // 50,
                             f"{text!r} at {x}, {y}: {differing} of {len(wanted)} pixels differ ({self.font_used}); "
                             f"w only drawn by the probe, s only on the screen:\n{picture}")

    def ink_width(self, text, fmt="left"):
        lines = self.ink(text, 300, LABEL_ROWS, "keys" if fmt == "keys" else "left", 255)
        return max((i + 1 for row in lines for i, grey in enumerate(row) if dark(grey)), default=0)

    def assert_labels(self, rows):
        for text, (x, y), width, fmt in LABELS:
            with self.subTest(label=text):
                self.assertLessEqual(self.ink_width(text, fmt), width, f"{text!r} fits its place ({self.font_used})")
                self.assert_text_at(rows, text, *self.at_panel(x, y), width, LABEL_ROWS, fmt)


class EnglishDialogTest(EnglishCase):
    def test_captions_labels_and_the_file_in_english_in_the_japanese_layout(self):
        s = self.session
        # The path in the system's code page, 1252 here: "é" is E9, a lead byte in code page 932. Relative to
        # the shell's working folder, so that it is short enough to show whole in the label.
        folder = os.path.join(s.dir, "café")
        os.makedirs(folder)
        with open(os.path.join(folder, "été.mp3"), "wb") as f:
            f.write(b"\xff\xfb" + bytes(400))
        path = "café\\été.mp3"
        self.write_ini(ini_text(" 2", " 5").replace(FILE_KEY.encode("cp932") + b"=",
                                                    FILE_KEY.encode("cp932") + b"=" + path.encode("cp1252")))
        w = self.open_dialog()
        self.assertEqual(tuple(w.client), (477, 237))
        for button, (caption, (x, y), (bw, bh), in_panel) in zip(
                (self.file_button, self.etc_button, self.set_button, self.cancel_button), BUTTONS):
            ox, oy = self.panel.rect[:2] if in_panel else self.client
            self.assertEqual(button.title, caption)
            self.assertEqual(button.rect, (ox + x, oy + y, ox + x + bw, oy + y + bh), caption)
        # The focus away from the choices, whose focus rectangle would frame the file choice's label.
        self.session.send(w.hwnd, WM_NEXTDLGCTL, self.set_button.hwnd, 1)
        rows = self.picture("english.png")
        self.assert_labels(rows)
        # The file label (inside its border) shows the path as the system's code page spells it, on one line
        # centred between the border's top and bottom.
        self.assert_text_at(rows, path, *self.at_panel(70, 118), 353, 29, "path")
        # Each caption stands inside its button: dark pixels in its middle.
        for b in (self.etc_button, self.set_button, self.cancel_button):
            middle = [rows[yy][xx] for yy in range(b.rect[1] + 6, b.rect[3] - 6) for xx in range(b.rect[0] + 4, b.rect[2] - 4)]
            self.assertGreater(sum(1 for p in middle if sum(p) < 250), 10, f"caption of {b.title}")
        self.set_and_wait()
        # The keys stay the code-page-932 bytes they are, and the path the bytes it was.
        with open(self.ini, "rb") as f:
            data = f.read()
        self.assertIn(FILE_KEY.encode("cp932") + b"=" + path.encode("cp1252") + b"\r\n", data)
        self.assertIn(SOURCE_KEY.encode("cp932") + b"=", data)
        self.assertIn(REPEAT_KEY.encode("cp932") + b"=", data)

    def test_a_label_takes_clicks_across_its_english_text(self):
        self.write_ini(ini_text(" 1", " 5"))
        self.open_dialog()
        self.assertTrue(self.combo_enabled())
        # "No music" is wider than "無し" (23 pixels): a click at its 40th pixel is still on the label.
        self.click_at(*self.at_panel(36 + 40, 76 + 6))
        self.wait_for(lambda: not self.combo_enabled(), "a click on the end of \"No music\" chooses it")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def test_the_file_chooser_has_an_english_title_and_filter(self):
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.choose(2)
        self.wait_for(lambda: self.file_button_outline(self.picture("file.png")) == OUTLINE_NORMAL,
                      "choosing the music file enables \"...\"")
        check_chooser(self, "Open a music file", "Music files (MP3 WAV)")
        self.set_and_wait()
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "2", REPEAT_KEY: "0", FILE_KEY: "",
                                                       **DEFAULT_LOOK})


class EnglishMessageTest(EnglishCase):
    def test_where_the_settings_can_be_written_nowhere_set_says_so_in_english(self):
        s = self.session
        self.write_ini(ini_text(" 1", " 5"))
        self.read_only(self.folder)
        self.read_only(self.app_data)
        self.open_dialog()
        self.click_button(self.set_button)
        box = s.wait_window("Tobrelle", timeout=15)
        tried = [s.unix_to_windows(self.ini), "C:\\users\\" + os.path.basename(os.path.dirname(
            os.path.dirname(self.app_data))) + "\\AppData\\Roaming\\Tobrelle\\Tobrelle.ini"]
        self.assertIn("The settings could not be saved.\nNone of these places could be written whole:\n\n" + "\n".join(tried)
                      + "\n\nThe settings you had are kept as they were.",
                      [c.title for c in s.children(box.hwnd)])
        s.focus(s.x_window("Tobrelle"))
        s.key("Return")
        s.wait_window_gone("Tobrelle", timeout=15)
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)


class EnglishWithoutTheJapaneseFaceTest(EnglishCase):
    """Where the Japanese face is not installed the English texts take the system's dialog font."""
    FONT = "message"

    def setUp(self):
        super().setUp()
        s = self.session
        rc, out = s.run("reg", ["delete", REPLACEMENTS, "/v", JAPANESE_FACE, "/f"], timeout=60)
        self.assertEqual(rc, 0, out)
        self.addCleanup(s.reg_add, REPLACEMENTS, JAPANESE_FACE, "IPAPGothic")

    def test_the_labels_are_in_the_systems_dialog_font(self):
        self.write_ini(ini_text(" 1", " 5"))
        self.open_dialog()
        self.session.send(self.dialog.hwnd, WM_NEXTDLGCTL, self.set_button.hwnd, 1)  # no focus frame on a label
        self.assert_labels(self.picture("system-font.png"))
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)


class JapaneseOverAWesternCodePageTest(DialogCase):
    """A Japanese display language over code page 1252 (a language pack on a Western Windows): the
    chooser's texts, which code page 1252 cannot spell, are Japanese all the same."""
    LOCALE = "c"

    def session_options(self):
        # Wine takes the ANSI code page from LC_CTYPE and the display language from LC_MESSAGES, which needs
        # the C library's Japanese locale; the wineserver takes both at its start. An empty LC_ALL counts as
        # unset, so that the two categories differ.
        options = super().session_options()
        options["env"] = dict(options.get("env") or {}, LOCPATH=japanese_glibc_locale(), LC_ALL="",
                              LANG="C.UTF-8", LC_MESSAGES="ja_JP.UTF-8")
        return options

    def test_the_file_chooser_has_a_japanese_title_and_filter(self):
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.choose(2)
        self.wait_for(lambda: self.file_button_outline(self.picture("file.png")) == OUTLINE_NORMAL,
                      "choosing the music file enables \"...\"")
        check_chooser(self, "ﾌｧｲﾙを開く", "BGMﾌｧｲﾙ (MP3 WAV)")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)


class MissingProgramMessageTest(unittest.TestCase):
    def test_the_message_is_in_the_users_language(self):
        for locale, text in (
                ("ja", "Tobrelle.dll が Tobrelle.scr と同じﾌｫﾙﾀﾞに見つかりません！\nTobrelle をｲﾝｽﾄｰﾙし直してください。"),
                ("en", "Tobrelle.dll cannot be found in the same folder as Tobrelle.scr.\nPlease reinstall Tobrelle."),
                ("c", "Tobrelle.dll cannot be found in the same folder as Tobrelle.scr.\nPlease reinstall Tobrelle.")):
            with self.subTest(locale=locale), WineSession(f"missing-{locale}", locale=locale, sound=False) as s:
                folder = os.path.join(s.dir, "saver")
                os.makedirs(folder)
                with open(dist_path("Tobrelle.scr"), "rb") as src, open(os.path.join(folder, "Tobrelle.scr"), "wb") as dst:
                    dst.write(src.read())
                shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/c"], cwd=s.dir)
                box = s.wait_window("Tobrelle", timeout=20)
                self.assertIn(text, [c.title for c in s.children(box.hwnd)])
                s.focus(s.x_window("Tobrelle"))
                s.key("Return")
                self.assertEqual(shell.wait(15), 0)
                self.assertIsNone(s.find_window(CAPTION))


if __name__ == "__main__":
    unittest.main()
