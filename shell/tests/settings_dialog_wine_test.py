"""Tobrelle.scr's settings dialog as a person uses it: opened with "/c", choices by clicking marks and labels,
the repeat text typed or picked from the list, the real file chooser, Set, Cancel and the close box, the
settings kept per user where the shell's folder cannot be written, and what Other works opens."""

import math
import os
import shutil
import struct
import subprocess
import time
import unittest

from bounds import bound
from media import make_tone
from program_names import (COMMAND_CLASS, SETTINGS_DIALOG_CAPTION as CAPTION, SETTINGS_DIALOG_CLASS as DIALOG_CLASS,
                           VISUAL_WINDOW_TITLE)
from wine_session import dist_path, japanese_glibc_locale, make_read_only, user_app_data, win64_build_path
from wine_test_case import FILE_KEY, REPEAT_KEY, SOURCE_KEY, WineTestCase, settings_text

CHOOSER_TITLE = "ﾌｧｲﾙを開く"
NOT_SAVED = "設定を保存できませんでした。\n次の場所には最後まで書き込めません：\n\n{}\n\nこれまでの設定はそのまま残っています。"
# Set writes the look with the music, in a section of its own: at its defaults unless the look dialog changed it.
DEFAULT_LOOK = {"Veils": "3", "Trail": "90", "Speed": "1.00", "Glow": "40", "TrailDetail": "256",
                "FrameRate": "Screen"}

WS_DISABLED = 0x08000000
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000
WM_CLOSE, WM_NCHITTEST, WM_SYSCOMMAND, SC_CLOSE, HTCLOSE = 0x10, 0x84, 0x112, 0xF060, 20
LB_GETTOPINDEX, LB_GETITEMHEIGHT, CB_GETCOUNT = 0x18E, 0x1A1, 0x146
BS_CHECKBOX, BS_AUTOCHECKBOX = 2, 3

# Places in the panel (pixels), by Source: the mark and the label of each choice.
MARK = {0: (20, 76), 1: (20, 56), 2: (20, 96)}
LABEL = {0: (36, 76), 1: (36, 56), 2: (36, 96)}
OUTLINE_NORMAL, OUTLINE_DISABLED = (0, 60, 116), (201, 199, 186)


ini_text = settings_text


def ini_values(data):
    """The keys of Tobrelle.ini as the platform reads them back (blanks around values dropped)."""
    values = {}
    for line in data.decode("cp932").splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


def shade(y, height):
    # round() in Python goes to the even neighbour at a half, as the dialog's rounding does.
    return round(abs(math.sin(y / (height / 3.142))) * 220)


class DialogCase(WineTestCase):
    LOCALE = "ja"

    def session_options(self):
        return dict(locale=self.LOCALE)

    def setUp(self):
        super().setUp()
        self.folder = self.install_programs()
        self.scr = os.path.join(self.folder, "Tobrelle.scr")
        self.ini = os.path.join(self.folder, "Tobrelle.ini")
        # The prefix is shared by every test: no per-user settings may come from, or be left for, another.
        self.app_data = user_app_data(self.session)
        if os.path.ismount(self.app_data):  # left read-only by a run that was killed before its clean-up
            subprocess.run(["umount", "-l", self.app_data], check=True)
        self.user_folder = os.path.join(self.app_data, "Tobrelle")
        self.user_ini = os.path.join(self.user_folder, "Tobrelle.ini")
        shutil.rmtree(self.user_folder, ignore_errors=True)
        self.addCleanup(shutil.rmtree, self.user_folder, True)

    def write_ini(self, data):
        with open(self.ini, "wb") as f:
            f.write(data)

    def read_ini(self):
        with open(self.ini, "rb") as f:
            return f.read()

    def open_dialog(self, *args):
        s = self.session
        # Wine now and then stalls a program's start for good while other programs start beside it (seen on
        # a loaded machine: an empty log, no window after 20 s, the next start fine): a shell whose dialog
        # has not come is stopped and started once more, with a longer bound.
        for attempt, seconds in ((1, 20), (2, 40)):
            self.shell = s.start(self.scr, list(args or ["/c"]), cwd=s.dir, name="Tobrelle.scr")
            deadline = time.monotonic() + bound(seconds)
            while True:
                w = s.find_window(CAPTION, cls=DIALOG_CLASS)
                if (w is not None and w.visible) or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            if w is not None and w.visible:
                break
            self.assertEqual(attempt, 1, "the dialog did not open")
            self.shell.stop()
        s.settle(w.hwnd)  # its start-up done, the window where it stays
        w = s.find_window(CAPTION, cls=DIALOG_CLASS)
        self.dialog = w
        self.xid = self.x_window_named(CAPTION)
        frame = (w.width - w.client[0]) // 2
        self.client = (w.rect[0] + frame, w.rect[3] - frame - w.client[1])
        kids = s.children(w.hwnd)
        self.panel = next(c for c in kids if c.cls == "Tobrelle.Panel")
        self.combo = next(c for c in kids if c.cls.lower() == "combobox")
        buttons = sorted((c for c in kids if c.cls == COMMAND_CLASS), key=lambda c: (c.rect[1], c.rect[0]))
        self.file_button, self.look_button, self.etc_button, self.set_button, self.cancel_button = buttons
        s.wait_painted(w.rect)  # the first paint
        return w

    def x_window_named(self, title, timeout=15):
        # By exact name rather than a pattern: "<" would become the pattern's word start.
        s = self.session
        deadline = time.monotonic() + bound(timeout)
        while True:
            for xid in s.xdotool("search", "--name", ".", check=False).split():
                if s.xdotool("getwindowname", xid, check=False).rstrip("\n") == title:
                    return int(xid)
            self.assertLess(time.monotonic(), deadline, f"no X window named {title!r}")
            time.sleep(0.2)

    def at_panel(self, x, y):
        return self.panel.rect[0] + x, self.panel.rect[1] + y

    def click_at(self, x, y, button=1):
        self.session.mouse_move(x, y)
        self.session.click(button)

    def click_button(self, info):
        self.click_at((info.rect[0] + info.rect[2]) // 2, (info.rect[1] + info.rect[3]) // 2)

    def choose(self, source, on="label", button=1):
        x, y = (LABEL if on == "label" else MARK)[source]
        self.click_at(*self.at_panel(x + 5, y + 6), button=button)

    def combo_enabled(self):
        # The style as it is now, not as it was when the dialog opened.
        for c in self.session.children(self.dialog.hwnd):
            if c.hwnd == self.combo.hwnd:
                return not c.style & WS_DISABLED
        raise AssertionError("the combo box is gone")

    def wait_for(self, condition, what, timeout=10):
        deadline = time.monotonic() + bound(timeout)
        while not condition():
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.1)

    def picture(self, name):
        return self.session.pixels(self.session.screenshot(name))[2]

    def selected_marks(self, rows):
        marks = []
        for source, (x, y) in MARK.items():
            sx, sy = self.at_panel(x + 6, y + 6)
            if rows[sy][sx] == (0, 0, 255):
                marks.append(source)
            else:
                self.assertEqual(rows[sy][sx], (250, 250, 250), f"mark {source}: light when not selected")
        return sorted(marks)

    def file_button_outline(self, rows):
        r = self.file_button.rect
        return rows[(r[1] + r[3]) // 2][r[0]]

    def type_repeat(self, text):
        s = self.session
        e = self.combo.rect
        s.focus(self.xid)
        self.click_at(e[0] + 8, (e[1] + e[3]) // 2)
        s.key("End", *["BackSpace"] * 6)
        if text:
            s.xdotool("type", "--delay", "30", text)

    def set_and_wait(self):
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertIsNone(self.session.find_window(CAPTION))
        self.assertFalse(os.path.exists(self.user_folder), "a folder that can be written keeps the settings")

    def put_read_me_beside_the_shell(self):
        shutil.copy(dist_path("ReadMe.txt"), self.folder)
        # Every Windows opens a .txt in Notepad; Wine's prefix leaves the extension to the desktop's
        # associations (winemenubuilder, which the tests turn off), so it is given Windows' own here.
        rc, out = self.session.run("reg", ["add", r"HKCR\.txt", "/ve", "/d", "txtfile", "/f"], timeout=60)
        self.assertEqual(rc, 0, out)

    def read_me_windows(self):
        """The windows showing the read-me: Notepad names the file it shows in its title."""
        return [w for w in self.session.windows() if w.visible and w.title.startswith("ReadMe.txt - ")]

    def wait_read_me_opened(self):
        """Waits for the read-me beside the shell to be shown, once; then closes the viewer."""
        self.wait_for(self.read_me_windows, "the read-me was opened", timeout=30)
        time.sleep(1)
        viewers = self.read_me_windows()
        self.assertEqual(len(viewers), 1, "opened once")
        self.session.post(viewers[0].hwnd, WM_CLOSE)
        # Gone from the X screen too, which comes a moment after the window is gone. (By the start of its
        # title: xdotool's pattern matching of the Japanese rest is unreliable.)
        self.wait_for(lambda: not self.read_me_windows() and not self.session.xdotool(
            "search", "--name", "^ReadMe", check=False).split(), "the viewer closed")

    def read_only(self, folder):
        self.addCleanup(make_read_only(folder))


class OpeningTest(DialogCase):
    def test_c_and_c_with_a_number_open_the_dialog_in_its_place_and_size(self):
        for args in (["/c"], ["/c:1234"]):
            with self.subTest(args=args):
                self.write_ini(ini_text(" 1", " 5"))
                w = self.open_dialog(*args)
                # The panel and the buttons with 12 pixels right of and below them, as on the left; the frame
                # around that is the system's.
                self.assertEqual(tuple(w.client), (477, 237))
                # Centred across the screen, a third of the free height above, in twips: (1024 x 15 - width)
                # / 2 and (768 x 15 - height) / 3, each truncated.
                self.assertEqual((w.rect[0], w.rect[1]), (round((1024 * 15 - w.width * 15) // 2 / 15),
                                                          round((768 * 15 - w.height * 15) // 3 / 15)))
                self.assertEqual(w.style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU)
                self.assertEqual(w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0)
                self.assertIsNone(w.parent or None, "no owner window")
                self.assertEqual(self.panel.rect[:2], (self.client[0] + 12, self.client[1] + 16))
                self.assertEqual((self.panel.width, self.panel.height), (453, 169))
                self.assertEqual(self.combo.rect[:3], (self.panel.rect[0] + 92, self.panel.rect[1] + 52,
                                                       self.panel.rect[0] + 133))
                expected = [(36, 116, 29, 21, self.panel), (12, 200, 85, 25, None), (192, 200, 125, 25, None),
                            (320, 200, 73, 25, None), (396, 200, 69, 25, None)]
                buttons = (self.file_button, self.look_button, self.etc_button, self.set_button, self.cancel_button)
                self.assertEqual(len(buttons), len(expected))
                for b, (x, y, bw, bh, parent) in zip(buttons, expected):
                    ox, oy = (parent.rect[0], parent.rect[1]) if parent else self.client
                    self.assertEqual(b.rect, (ox + x, oy + y, ox + x + bw, oy + y + bh))
                self.assertEqual(self.session.send(self.combo.hwnd, CB_GETCOUNT), 31)
                self.session.post(w.hwnd, WM_CLOSE)
                self.assertEqual(self.shell.wait(15), 0)

    def test_a_second_start_ends_at_once_while_the_dialog_is_open(self):
        s = self.session
        self.open_dialog()
        before = sorted((w.hwnd, w.title) for w in s.windows())
        for args in (["/c"], ["/s"], ["/p", "1234"]):
            with self.subTest(args=args):
                rc, _ = s.run(self.scr, args, timeout=15)
                self.assertEqual(rc, 0)
                self.assertEqual(sorted((w.hwnd, w.title) for w in s.windows()), before, "a window appeared")
        self.assertIsNone(self.shell.poll(), "the first dialog stays")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def test_the_program_icon_ships_inside_the_shell(self):
        # Wine answers neither WM_GETICON nor another process's class icon, so look inside the program: every
        # picture the build drew (tools/icons) is there byte for byte as an icon resource's image.
        with open(win64_build_path("icons", "tobrelle-shell.ico"), "rb") as f:
            icon = f.read()
        with open(self.scr, "rb") as f:
            program = f.read()
        (count,) = struct.unpack_from("<H", icon, 4)
        self.assertEqual(count, 9)
        for i in range(count):
            length, offset = struct.unpack_from("<II", icon, 6 + 16 * i + 8)
            self.assertIn(icon[offset:offset + length], program, i)

    def test_the_bands_the_panel_and_the_selected_mark(self):
        self.write_ini(ini_text(" 1", " 5"))
        self.open_dialog()
        rows = self.picture("dialog.png")
        cx, cy = self.client
        height = self.dialog.client[1]
        # A column of the dialog left of the panel, and one of the panel left of its controls.
        for y in range(height):
            d = shade(y, height)
            self.assertEqual(rows[cy + y][cx + 5], (d, d, d + 30), f"dialog row {y}")
        for y in range(self.panel.height):
            d = shade(y, self.panel.height) + 30
            self.assertEqual(rows[self.panel.rect[1] + y][self.panel.rect[0] + 5], (d, d, d), f"panel row {y}")
        self.assertEqual(rows[cy][cx + 5], (0, 0, 30))
        self.assertEqual(self.selected_marks(rows), [1])
        mx, my = self.at_panel(*MARK[1])
        self.assertEqual(rows[my][mx], (128, 128, 128), "the mark's thin grey border")
        # The heading's frame and the labels' text stand where they belong.
        hx, hy = self.at_panel(20, 20)
        self.assertEqual(rows[hy][hx + 50], (0, 0, 0))
        for source, (x, y) in LABEL.items():
            lx, ly = self.at_panel(x, y)
            dark = sum(1 for yy in range(ly, ly + 13) for xx in range(lx, lx + 20) if sum(rows[yy][xx]) < 200)
            self.assertGreater(dark, 10, f"text of choice {source}")
        self.assertTrue(self.combo_enabled(), "the audio CD's track list")
        self.assertEqual(self.file_button_outline(rows), OUTLINE_DISABLED)
        self.session.post(self.dialog.hwnd, WM_CLOSE)
        self.assertEqual(self.shell.wait(15), 0)


class HighDpiTest(DialogCase):
    """At 144 DPI (10 twips to a pixel) every control keeps its size in twips, and the client area holds
    them as at 96."""

    def setUp(self):
        super().setUp()
        self.session.set_dpi(144)
        self.addCleanup(self.session.set_dpi, 96)

    def test_the_layout_follows_the_screens_twips_per_pixel(self):
        def px(design):  # a pixel of the layout is 15 twips; here a pixel is 10
            return int(design * 1.5 + 0.5)

        self.write_ini(ini_text(" 1", " 5"))
        w = self.open_dialog()
        # The client area of 477 x 237 design pixels, each number of the layout scaled by itself.
        self.assertEqual(tuple(w.client), (px(12) + px(453) + px(12), px(200) + px(25) + px(12)))
        cx, cy = self.client
        self.assertEqual(self.panel.rect, (cx + px(12), cy + px(16), cx + px(12) + px(453), cy + px(16) + px(169)))
        expected = [(36, 116, 29, 21, self.panel), (192, 200, 125, 25, None), (320, 200, 73, 25, None),
                    (396, 200, 69, 25, None)]
        for b, (x, y, bw, bh, parent) in zip(
                (self.file_button, self.etc_button, self.set_button, self.cancel_button), expected):
            ox, oy = (parent.rect[0], parent.rect[1]) if parent else self.client
            self.assertEqual(b.rect[:2], (ox + px(x), oy + px(y)))
            self.assertEqual((b.width, b.height), (px(bw), px(bh)))
        rows = self.picture("dialog-144dpi.png")
        # The labels' text stands where the layout puts it, in the larger font, inside the panel.
        for source, (x, y) in LABEL.items():
            lx, ly = self.panel.rect[0] + px(x), self.panel.rect[1] + px(y)
            dark = sum(1 for yy in range(ly, ly + px(13)) for xx in range(lx, lx + px(20)) if sum(rows[yy][xx]) < 200)
            self.assertGreater(dark, 20, f"text of choice {source}")
        # Each button's caption lies inside its face: dark pixels in its middle, none on its outer rows.
        for b in (self.etc_button, self.set_button, self.cancel_button):
            middle = [rows[yy][xx] for yy in range(b.rect[1] + 8, b.rect[3] - 8) for xx in range(b.rect[0] + 6, b.rect[2] - 6)]
            self.assertGreater(sum(1 for p in middle if sum(p) < 250), 20, f"caption of the button at {b.rect}")
        self.session.post(self.dialog.hwnd, WM_CLOSE)
        self.assertEqual(self.shell.wait(15), 0)


class SetTest(DialogCase):
    def test_audio_cd_by_its_label_and_a_typed_repeat_text(self):
        for typed, written in (("2.5", "2"), ("3.5", "4"), ("abc", "0"), ("  7  ", "7"), ("", "0"),
                               ("40000", "0")):
            with self.subTest(typed=typed):
                self.write_ini(ini_text(" 0", " 0"))
                self.open_dialog()
                self.assertFalse(self.combo_enabled(), "no CD chosen: the list is disabled")
                self.choose(1)
                self.wait_for(self.combo_enabled, "choosing the CD enables its track list")
                rows = self.picture("cd.png")
                self.assertEqual(self.selected_marks(rows), [1])
                self.assertEqual(self.file_button_outline(rows), OUTLINE_DISABLED)
                self.type_repeat(typed)
                self.set_and_wait()
                self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "1", REPEAT_KEY: written, FILE_KEY: "",
                                                               **DEFAULT_LOOK})

    def test_a_choice_is_chosen_anywhere_on_its_row_and_nowhere_beside_it(self):
        # A choice's row runs from its mark's left edge to its label's right edge, the gap between them
        # included (x 33 to 35 of the panel at 96 DPI); screen readers are given the same place.
        from settings_dialog_access_wine_test import read_accessible  # which imports this module
        self.write_ini(ini_text(" 0", " 0"))
        w = self.open_dialog()
        rows = sorted(read_accessible(self.session, w.hwnd)[1]["Tobrelle.Choice"], key=lambda o: o["location"][1])
        for source, row in zip((1, 0, 2), rows):
            left, top, width, height = row["location"]
            middle = top + height // 2
            gap = self.panel.rect[0] + MARK[source][0] + 14
            other = (source + 1) % 3
            with self.subTest(source=source):
                for x in (left + width + 2, left, gap, left + width - 1):
                    self.choose(other)
                    self.wait_for(lambda: self.selected_marks(self.picture("other.png")) == [other], "another")
                    self.click_at(x, middle)
                    if x > left + width:  # beside the row, to its right: nothing is chosen
                        time.sleep(0.5)
                        self.assertEqual(self.selected_marks(self.picture("beside.png")), [other])
                    else:
                        self.wait_for(lambda: self.selected_marks(self.picture("row.png")) == [source],
                                      f"choice {source} by a press at x {x}")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def test_a_right_click_on_a_mark_and_a_track_from_the_list(self):
        s = self.session
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.choose(1, on="mark", button=3)
        self.wait_for(self.combo_enabled, "a right click on the mark chooses the CD")
        e = self.combo.rect
        self.click_at(e[2] - 6, (e[1] + e[3]) // 2)  # the drop-down arrow
        deadline = time.monotonic() + bound(10)
        while True:
            lists = [w for w in s.windows() if w.cls.lower() == "combolbox" and w.visible]
            if lists:
                break
            self.assertLess(time.monotonic(), deadline, "the list did not drop down")
            time.sleep(0.1)
        box = lists[0]
        top = s.send(box.hwnd, LB_GETTOPINDEX)
        item_height = s.send(box.hwnd, LB_GETITEMHEIGHT)
        frame = (box.height - box.client[1]) // 2  # across, the scroll bar takes room too
        wanted = 7
        self.assertGreaterEqual(wanted, top)
        self.click_at(box.rect[0] + frame + 10, box.rect[1] + frame + (wanted - top) * item_height + item_height // 2)
        self.wait_for(lambda: not any(w.cls.lower() == "combolbox" and w.visible for w in s.windows()),
                      "the list closes after a pick")
        self.set_and_wait()
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "1", REPEAT_KEY: str(wanted), FILE_KEY: "",
                                                       **DEFAULT_LOOK})

    def test_no_music_after_the_cd_keeps_the_track_in_the_disabled_list(self):
        self.write_ini(ini_text(" 1", " 5"))
        self.open_dialog()
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "no music disables the track list")
        self.assertEqual(self.selected_marks(self.picture("none.png")), [0])
        self.set_and_wait()
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "0", REPEAT_KEY: "5", FILE_KEY: "",
                                                       **DEFAULT_LOOK})

    def test_a_source_outside_the_choices_selects_nothing_and_is_written_back(self):
        for source in ("7", "-3"):
            with self.subTest(source=source):
                self.write_ini(ini_text(source, " 9"))
                self.open_dialog()
                rows = self.picture("outside.png")
                self.assertEqual(self.selected_marks(rows), [])
                self.assertFalse(self.combo_enabled())
                self.assertEqual(self.file_button_outline(rows), OUTLINE_DISABLED)
                self.set_and_wait()
                self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: source, REPEAT_KEY: "9", FILE_KEY: "",
                                                               **DEFAULT_LOOK})


class MusicPathTest(DialogCase):
    def test_a_long_path_on_one_line_in_its_box_read_and_shown_whole(self):
        from settings_dialog_access_wine_test import read_accessible  # which imports this module
        s = self.session
        folder = os.path.join(s.dir, "Collected Recordings", "Second Disc", "Another Folder", "And One More")
        os.makedirs(folder)
        tune = os.path.join(folder, "final take.wav")
        with open(tune, "wb") as f:
            f.write(b"RIFF" + bytes(40))
        path = s.unix_to_windows(tune)
        self.assertGreater(len(path), 120)
        self.assertLess(len(path), 250, "a path the settings file keeps")
        self.write_ini(ini_text(" 2", " 0", path))
        w = self.open_dialog()
        # The box, 357 x 33 at 96 DPI: its black border, then one line of black ink as far from its top as
        # from its bottom.
        left, top = self.at_panel(68, 116)
        rows = self.picture("path.png")
        ink = [y for y in range(top + 2, top + 31) if any(rows[y][x] == (0, 0, 0) for x in range(left + 3, left + 354))]
        self.assertTrue(ink, "the path is drawn")
        self.assertLess(ink[-1] - ink[0], 16, f"one line: rows {ink[0] - top} to {ink[-1] - top} of the box")
        self.assertLessEqual(abs((ink[0] - top) - (top + 32 - ink[-1])), 3, "centred between top and bottom")
        (label,) = read_accessible(s, w.hwnd)[1]["Tobrelle.LabelReader"]
        self.assertEqual(label["name"], path, "screen readers read it whole")
        # The pointer resting on it brings up a tip wider than the box: the whole path.
        s.mouse_move(left + 150, top + 16)
        s.mouse_move(left + 160, top + 16)
        tips = []

        def tip_up():
            tips[:] = [t for t in s.windows() if t.cls.lower() == "tooltips_class32" and t.visible]
            return tips

        self.wait_for(tip_up, "a tooltip over the path")
        self.assertGreater(tips[0].width, 357, "the tip holds the whole path")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)


class FileChooserTest(DialogCase):
    def test_a_music_file_typed_into_the_real_chooser(self):
        s = self.session
        music = os.path.join(s.dir, "music")
        os.makedirs(music)
        tune = os.path.join(music, "tune.mp3")
        with open(tune, "wb") as f:
            f.write(b"\xff\xfb" + bytes(400))
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        # "..." is disabled until the music file is chosen: a click opens nothing.
        self.click_button(self.file_button)
        time.sleep(1.5)
        self.assertIsNone(s.find_window(CHOOSER_TITLE))
        self.choose(2)
        self.wait_for(lambda: self.file_button_outline(self.picture("file.png")) == OUTLINE_NORMAL,
                      "choosing the music file enables \"...\"")
        self.assertEqual(self.selected_marks(self.picture("file.png")), [2])
        self.assertFalse(self.combo_enabled())
        self.click_button(self.file_button)
        chooser = s.wait_window(CHOOSER_TITLE, timeout=20, visible=True)
        self.assertEqual(chooser.parent, self.dialog.hwnd, "owned by the dialog")
        s.focus(self.x_window_named(CHOOSER_TITLE))
        s.settle(chooser.hwnd)  # the chooser's start-up done: typing goes into its file name
        typed = s.unix_to_windows(tune)
        s.xdotool("type", "--delay", "20", typed)
        s.key("Return")
        s.wait_window_gone(CHOOSER_TITLE, timeout=15)
        # The label shows the path: dark text appears inside its frame.
        rows = self.picture("chosen.png")
        lx, ly = self.at_panel(70, 118)
        self.assertGreater(sum(1 for y in range(ly, ly + 14) for x in range(lx, lx + 200) if sum(rows[y][x]) < 200),
                           20)
        self.set_and_wait()
        values = ini_values(self.read_ini())
        self.assertEqual(values[SOURCE_KEY], "2")
        self.assertEqual(values[REPEAT_KEY], "0")
        self.assertEqual(values[FILE_KEY].lower(), typed.lower())

    def test_cancelling_the_chooser_keeps_the_path(self):
        s = self.session
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.choose(2)
        self.wait_for(lambda: self.file_button_outline(self.picture("file.png")) == OUTLINE_NORMAL, "\"...\" enabled")
        self.click_button(self.file_button)
        chooser = s.wait_window(CHOOSER_TITLE, timeout=20, visible=True)
        s.focus(self.x_window_named(CHOOSER_TITLE))
        s.settle(chooser.hwnd)
        s.key("Escape")
        s.wait_window_gone(CHOOSER_TITLE, timeout=15)
        self.set_and_wait()
        # Music file chosen without a file: written as it is; the next start reads no music.
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "2", REPEAT_KEY: "0", FILE_KEY: "",
                                                       **DEFAULT_LOOK})


class FileChooserStartTest(DialogCase):
    """The chooser opens where the music is: a bare name typed into it is taken from that folder."""

    def music_folder(self):
        """The user's Music folder, as Windows and Unix paths."""
        rc, out = self.session.run("reg", ["query", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer"
                                           r"\Shell Folders", "/v", "My Music"], timeout=60)
        self.assertEqual(rc, 0, out)
        windows = out.split("REG_SZ", 1)[1].strip().splitlines()[0].strip()
        rc, out = self.session.run("winepath", ["-u", windows], timeout=60)
        self.assertEqual(rc, 0, out)
        return windows, out.strip().splitlines()[-1].strip()

    def choose_bare_name(self, ini, name):
        """Opens the chooser on the settings `ini`, checks it offers no read-only box, types `name` alone and
        sets; gives the path written."""
        s = self.session
        self.write_ini(ini)
        self.open_dialog()
        self.choose(2)
        self.wait_for(lambda: self.file_button_outline(self.picture("file.png")) == OUTLINE_NORMAL, "\"...\" enabled")
        self.click_button(self.file_button)
        chooser = s.wait_window(CHOOSER_TITLE, timeout=20, visible=True)
        # The shell only reads the file: no "Open as read-only" box (a check box of the chooser's own).
        boxes = [c for c in s.children(chooser.hwnd)
                 if c.cls.lower() == "button" and c.style & 0xF in (BS_CHECKBOX, BS_AUTOCHECKBOX) and c.visible]
        self.assertEqual(boxes, [], "no read-only box")
        s.focus(self.x_window_named(CHOOSER_TITLE))
        s.settle(chooser.hwnd)
        s.xdotool("type", "--delay", "20", name)
        s.key("Return")
        s.wait_window_gone(CHOOSER_TITLE, timeout=15)
        self.set_and_wait()
        return ini_values(self.read_ini())[FILE_KEY]

    def test_in_the_folder_of_the_current_file(self):
        s = self.session
        music = os.path.join(s.dir, "music")
        os.makedirs(music)
        for name in ("old.mp3", "next.mp3"):
            with open(os.path.join(music, name), "wb") as f:
                f.write(b"\xff\xfb" + bytes(400))
        old = s.unix_to_windows(os.path.join(music, "old.mp3"))
        path = self.choose_bare_name(ini_text(" 2", " 0", old), "next.mp3")
        self.assertEqual(path.lower(), (s.unix_to_windows(music) + "\\next.mp3").lower())

    def test_in_the_users_music_folder_while_no_file_is_chosen(self):
        windows, unix = self.music_folder()
        os.makedirs(unix, exist_ok=True)
        tune = os.path.join(unix, "tobrelle-tune.mp3")
        with open(tune, "wb") as f:
            f.write(b"\xff\xfb" + bytes(400))
        self.addCleanup(os.remove, tune)
        path = self.choose_bare_name(ini_text(" 2", " 0"), "tobrelle-tune.mp3")
        self.assertEqual(path.lower(), (windows + "\\tobrelle-tune.mp3").lower())


class WritesNothingTest(DialogCase):
    ORIGINAL = ("; kept as it is\r\n[Section]\r\nBGM区分=   1\r\nBGMﾘﾋﾟｰﾄ= 3 \r\nBGMﾌｧｲﾙ=\r\n[Other]\r\nx=y"
                ).encode("cp932")

    def change_things(self):
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.choose(1)
        self.wait_for(self.combo_enabled, "the choice took")
        self.type_repeat("9")

    def test_cancel_after_a_change_leaves_the_file_byte_for_byte(self):
        self.write_ini(self.ORIGINAL)
        before = os.stat(self.ini)
        self.open_dialog()
        self.change_things()
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ORIGINAL)
        self.assertEqual(os.stat(self.ini).st_mtime_ns, before.st_mtime_ns)

    def test_the_close_box_after_a_change_leaves_the_file_byte_for_byte(self):
        self.write_ini(self.ORIGINAL)
        self.open_dialog()
        self.change_things()
        # With no window manager on the virtual screen nothing draws the caption bar, so do what its close
        # box does: the system command SC_CLOSE, where the box is.
        w = self.dialog
        self.assertEqual(self.session.send(w.hwnd, WM_NCHITTEST, 0, (w.rect[1] + 10) << 16 | (w.rect[2] - 12)),
                         HTCLOSE)
        self.session.post(w.hwnd, WM_SYSCOMMAND, SC_CLOSE)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ORIGINAL)

    def test_no_settings_file_and_cancel_make_none(self):
        self.open_dialog()
        self.assertEqual(self.selected_marks(self.picture("empty.png")), [0])
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertFalse(os.path.exists(self.ini))


class ReadOnlyFolderTest(DialogCase):
    """A shell in a folder that cannot be written (System32, Program Files, a share): its settings are kept for
    the user in %APPDATA%\\Tobrelle\\Tobrelle.ini, and where that cannot be written either, Set says so."""

    ADMIN = ini_text(" 1", " 5")  # an administrator's defaults beside the shell

    def test_the_settings_go_to_the_users_file_and_are_read_from_there_on(self):
        self.write_ini(self.ADMIN)
        self.read_only(self.folder)
        self.open_dialog()
        self.assertEqual(self.selected_marks(self.picture("defaults.png")), [1], "the defaults beside the shell")
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ADMIN)
        with open(self.user_ini, "rb") as f:
            saved = f.read()
        self.assertEqual(ini_values(saved), {SOURCE_KEY: "0", REPEAT_KEY: "5", FILE_KEY: "", **DEFAULT_LOOK})
        self.assertTrue(saved.startswith(b"[Section]\r\n"), saved)

        # The next start reads the user's file; Cancel and the close box leave it as it is.
        for close in ("cancel", "close box"):
            with self.subTest(close=close):
                self.open_dialog()
                self.assertEqual(self.selected_marks(self.picture("again.png")), [0])
                self.choose(1)
                self.wait_for(self.combo_enabled, "the choice took")
                if close == "cancel":
                    self.click_button(self.cancel_button)
                else:
                    self.session.post(self.dialog.hwnd, WM_SYSCOMMAND, SC_CLOSE)
                self.assertEqual(self.shell.wait(15), 0)
                with open(self.user_ini, "rb") as f:
                    self.assertEqual(f.read(), saved)

    def test_cancel_in_a_read_only_folder_makes_no_file_of_the_users(self):
        self.write_ini(self.ADMIN)
        self.read_only(self.folder)
        self.open_dialog()
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertFalse(os.path.exists(self.user_folder))

    def test_show_mode_plays_what_the_users_file_says(self):
        s = self.session
        tune = make_tone(os.path.join(s.dir, "loop.wav"), seconds=1.0)
        self.write_ini(ini_text(" 0", " 0"))  # no music beside the shell
        self.read_only(self.folder)
        os.makedirs(self.user_folder)
        with open(self.user_ini, "wb") as f:
            f.write(ini_text(" 2", " 0", s.unix_to_windows(tune)))
        shell = s.start(self.scr, ["/s"], cwd=s.dir, name="Tobrelle.scr")
        s.wait_window(VISUAL_WINDOW_TITLE, timeout=20)
        self.wait_for(lambda: s.loud_seconds() > 0.5, "the user's WAV is heard", timeout=15)
        s.focus(s.x_window(VISUAL_WINDOW_TITLE))
        s.key("space")
        self.assertEqual(shell.wait(15), 0)

    def test_where_neither_can_be_written_set_says_where_it_tried_and_stays_open(self):
        s = self.session
        self.write_ini(self.ADMIN)
        self.read_only(self.folder)
        self.read_only(self.app_data)  # the user's folder for the settings cannot be made
        self.open_dialog()
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.click_button(self.set_button)
        box = s.wait_window("Tobrelle", timeout=15)
        tried = [s.unix_to_windows(self.ini), "C:\\users\\" + os.path.basename(os.path.dirname(
            os.path.dirname(self.app_data))) + "\\AppData\\Roaming\\Tobrelle\\Tobrelle.ini"]
        texts = [c.title for c in s.children(box.hwnd)]
        self.assertIn(NOT_SAVED.format("\n".join(tried)), texts)
        self.assertEqual(box.parent, self.dialog.hwnd, "owned by the dialog")
        s.focus(s.x_window("Tobrelle"))
        s.key("Return")
        s.wait_window_gone("Tobrelle", timeout=15)
        time.sleep(0.5)
        self.assertIsNone(self.shell.poll(), "the dialog stays open")
        self.assertIsNotNone(s.find_window(CAPTION, cls=DIALOG_CLASS))
        # The choice is as it was, and Cancel still writes nothing.
        self.assertEqual(self.selected_marks(self.picture("kept.png")), [0])
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), self.ADMIN)
        self.assertFalse(os.path.exists(self.user_folder))


class LongFolderTest(DialogCase):
    """A folder whose path, in the ANSI code page's bytes, is longer than MAX_PATH: in code page 932 every kana
    takes two bytes, so a path of 200 characters fills more than 300 bytes."""

    def setUp(self):
        # Japanese names on the Unix side need the C library's Japanese locale; the wineserver takes it at its
        # start, so the session starts again with it.
        super().setUp()
        self.open_session("-locale", env={"LOCPATH": japanese_glibc_locale()})

    def test_the_shell_finds_its_program_and_settings_beside_it(self):
        s = self.session
        folder = s.dir
        while len((s.unix_to_windows(folder) + "\\Tobrelle.scr").encode("cp932")) < 300:
            folder = os.path.join(folder, "スクリーンセーバー")
        os.makedirs(folder)
        self.assertLess(len(s.unix_to_windows(folder) + "\\Tobrelle.scr"), 250, "a path Wine can still start")
        self.install_programs(folder)
        self.scr = os.path.join(folder, "Tobrelle.scr")
        self.ini = os.path.join(folder, "Tobrelle.ini")
        self.write_ini(ini_text(" 1", " 5"))
        # A path cut at MAX_PATH would send the shell to the drive's root, where no Tobrelle.dll is.
        self.open_dialog()
        self.assertEqual(self.selected_marks(self.picture("long.png")), [1], "the settings beside the shell")
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")
        self.set_and_wait()
        self.assertEqual(ini_values(self.read_ini()), {SOURCE_KEY: "0", REPEAT_KEY: "5", FILE_KEY: "",
                                                       **DEFAULT_LOOK})


class OtherWorksTest(DialogCase):
    def test_other_works_opens_the_read_me_beside_the_shell(self):
        # The build names no web page (TOBRELLE_OTHER_WORKS_ADDRESS): the button opens the read-me.
        self.put_read_me_beside_the_shell()
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.click_button(self.etc_button)
        self.wait_read_me_opened()
        self.assertIsNotNone(self.session.find_window(CAPTION), "the dialog stays open")
        # Notepad took the activation, which no window manager gives back: closed without the mouse.
        self.session.post(self.dialog.hwnd, WM_CLOSE)
        self.assertEqual(self.shell.wait(15), 0)


if __name__ == "__main__":
    unittest.main()
