"""The look of the veils as a person chooses it: "<Tobrelle>"'s 映像… button, the look dialog with a track bar
for each setting and its pane drawing the veils live in the chosen look, Set and Cancel in both dialogs, and
the visual program and the preview drawing the look kept in Tobrelle.ini."""

import os
import re
import shutil
import statistics
import threading
import time
import unittest

from bounds import wait_until
from program_names import COMMAND_CLASS, VISUAL_WINDOW_TITLE as VISUAL
from settings_dialog_access_wine_test import read_accessible
from settings_dialog_wine_test import DialogCase, ini_text, ini_values
from wine_session import test_program

LOOK_CAPTION = "映像"
LOOK_CLASS = "Tesvarin_L"
PANE_CLASS = "Tobrelle.LookPreview"
TRACK_BAR_CLASS = "msctls_trackbar32"
TBM_GETPOS = 0x400
TBM_GETNUMTICS = 0x410
WM_CLOSE = 0x10
ROLE_SLIDER, ROLE_STATICTEXT, FOCUSED = 0x33, 0x29, 0x4
# The track bars top to bottom: each setting's key in the settings file, the bar's position by default and
# the default as the file writes it.
LOOK_ROWS = (("Veils", 3, "3"), ("Trail", 90, "90"), ("Speed", 3, "1.00"), ("Glow", 40, "40"),
             ("TrailDetail", 8, "256"), ("FrameRate", 0, "Screen"))
SETTINGS = tuple(key for key, _, _ in LOOK_ROWS)
DEFAULTS = tuple(position for _, position, _ in LOOK_ROWS)
WRITTEN_DEFAULTS = tuple(text for _, _, text in LOOK_ROWS)
# When the look dialog's pane is shot after a change, in seconds.
SHOT_TIMES = (1.2, 1.6, 2.0)


def changed(base, **settings):
    """`base`, a value for each row of LOOK_ROWS in their order, with the settings named by their keys
    changed."""
    unknown = set(settings) - set(SETTINGS)
    assert not unknown, f"no such look setting: {unknown}"
    return tuple(settings.get(key, value) for key, value in zip(SETTINGS, base))


def bars(base=DEFAULTS, **settings):
    """The track bars' positions: those of `base` (the defaults) with the named settings changed."""
    return changed(base, **settings)


def written(**settings):
    """The look as the settings file holds it: the defaults' texts with the named settings changed."""
    return changed(WRITTEN_DEFAULTS, **settings)


def lit_share(rows):
    pixels = [p for row in rows for p in row]
    return sum(1 for p in pixels if max(p) > 64) / len(pixels)


def brightness(rows):
    """The mean of every channel of every pixel: sheets add up, so more of them, or more of each aglow,
    make the picture brighter, where the share of lit pixels soon stops growing."""
    pixels = [p for row in rows for p in row]
    return sum(sum(p) for p in pixels) / (3 * len(pixels))


def at_times(start, times, take):
    """`take(k)` at each of `times`, seconds after `start` (time.monotonic()), by the wall clock; the results."""
    results = []
    for k, at in enumerate(times):
        time.sleep(max(0.0, start + at - time.monotonic()))
        results.append(take(k))
    return results


def look_text(veils=3, trail=90, speed="1.00", glow=40, trail_detail=None, frame_rate=None):
    """The look section as a save writes it; without a trail detail or a frame rate, as a save before they
    could be chosen wrote it."""
    text = f"[Look]\r\nVeils={veils}\r\nTrail={trail}\r\nSpeed={speed}\r\nGlow={glow}\r\n"
    if trail_detail is not None:
        text += f"TrailDetail={trail_detail}\r\n"
    if frame_rate is not None:
        text += f"FrameRate={frame_rate}\r\n"
    return text.encode("ascii")


class LookCase(DialogCase):
    def open_look(self, opener=None):
        """The look dialog, opened with a click on 映像… in the settings dialog that open_dialog opened (or by
        `opener`)."""
        s = self.session
        if opener is None:
            self.click_button(self.look_button)
        else:
            opener()
        look = s.wait_window(LOOK_CAPTION, timeout=20, cls=LOOK_CLASS, visible=True)
        s.settle(look.hwnd)
        look = s.find_window(LOOK_CAPTION, cls=LOOK_CLASS)
        kids = s.children(look.hwnd)
        self.pane = next(c for c in kids if c.cls == PANE_CLASS)
        self.bars = sorted((c for c in kids if c.cls == TRACK_BAR_CLASS), key=lambda c: c.rect[1])
        buttons = sorted((c for c in kids if c.cls == COMMAND_CLASS), key=lambda c: c.rect[0])
        self.look_set, self.look_cancel = buttons
        self.look_dialog = look
        return look

    def positions(self):
        return tuple(self.session.send(bar.hwnd, TBM_GETPOS) for bar in self.bars)

    def pane_rows(self, path):
        shot = self.session.pixels(path)[2]
        left, top, right, bottom = self.pane.rect
        return [row[left:right] for row in shot[top:bottom]]

    def shoot_pane(self, name, changed_at):
        """Screenshots 1.2, 1.6 and 2.0 s after `changed_at`, by the wall clock and nothing else: run beside the
        probe's questions, which on a busy machine take seconds, so that those never push a shot late."""
        def shoot(k):
            taken = time.monotonic() - changed_at
            return self.session.screenshot(f"{name}-{k}"), taken

        self.shots = at_times(changed_at, SHOT_TIMES, shoot)

    def measured(self, measure):
        """`measure` of the pane in the shots of the last change, their median. Every look is drawn with the
        same veils from their start, so shots at the same time after a change show the veils in the same
        places and differ by the setting alone; by then the trail image is about as full as it gets."""
        self.assertEqual(len(self.shots), len(SHOT_TIMES), "a shot of the look dialog's pane was not taken")
        values, brightest = [], 0
        for path, taken in self.shots:
            rows = self.pane_rows(path)
            brightest = max(brightest, max(max(p) for row in rows for p in row))
            values.append(measure(rows))
        # Never black: the thinnest glow of one veil still draws its edges, a mean of 0.1 to 2 here as the
        # veils drawn (a seed of the dialog's own each time it opens) face the eye more or less.
        self.assertGreater(brightest, 48, f"no veils in the look dialog's pane ({self.shots[0][0]})")
        print(f"{os.path.basename(self.shots[0][0])[:-6]}: " +
              ", ".join(f"{v:.1f} at {taken:.2f} s" for v, (_, taken) in zip(values, self.shots)))
        return statistics.median(values)

    def press_keys(self, *keys, shoot=None):
        """Keys to the look dialog, which has the keyboard; returns once the track bar has moved. Each key but
        the last is taken before the next is sent. The dialog sets its pane up afresh as it takes the last
        key, so the moment that key is sent is the change's time; with `shoot`, the pane's shots by that
        time (shoot_pane) are taken while the move is checked, for `measured`."""
        before = self.positions()
        look = self.look_dialog.hwnd
        for key in keys[:-1]:
            self.session.key(key)
            self.session.settle(look)
        self.shots = []
        self.session.key(keys[-1])
        shooter = None
        if shoot is not None:
            shooter = threading.Thread(target=self.shoot_pane, args=(shoot, time.monotonic()))
            shooter.start()
        try:
            self.session.settle(look)
            wait_until(lambda: self.positions() != before, "the track bar did not move", timeout=10)
        finally:
            if shooter is not None:
                shooter.join()

    def press_on_bar(self, index, *keys, shoot=None):
        """Keys into a track bar: a click on the look dialog's caption gives its window the keyboard (no window
        manager here), Tab walks the bars from the first, which has the focus when the dialog opens."""
        title = self.look_dialog.rect
        self.click_at((title[0] + title[2]) // 2, title[1] + 8)
        self.press_keys(*(["Tab"] * index), *keys, shoot=shoot)

    def reopen_look(self):
        """The look dialog cancelled and opened anew, on the look the settings dialog holds."""
        self.click_button(self.look_cancel)
        self.wait_look_gone()
        self.open_look()

    def wait_look_gone(self):
        wait_until(lambda: self.session.find_window(LOOK_CAPTION, cls=LOOK_CLASS) is None,
                   "the look dialog stays open", timeout=15)


class LookDialogTest(LookCase):
    def test_a_change_shows_in_the_pane_at_once_and_set_in_both_dialogs_writes_it(self):
        # A file from before the look could be chosen: the dialog starts from the defaults.
        self.write_ini(ini_text(" 1", " 5"))
        before = self.read_ini()
        self.open_dialog()
        self.open_look()
        self.assertEqual(self.positions(), DEFAULTS)
        self.assertEqual(self.pane.width, 164)

        # Sheets add up: one, three and six veils, each brighter than the one before, six clearly brighter than
        # one. (Every look is drawn with the same veils, so one veil is the first of the three and of the six;
        # six veils fill much of the small pane with white, so brightness grows less than the count.) Then the
        # glow of the one veil from its widest to its narrowest: only its edges are left lit. The shots are
        # taken by the wall clock from the moment each look's last key is sent.
        #
        # Both orders hold for the veils of most seeds, not of every one: a veil that turns its face edge-on
        # to the eye as it grows may light the small pane nearly as much alone as six do, or glow wide with
        # the narrowest glow (about one seed in ten for each, measured off screen). The dialog takes its seed
        # as it is made, so an order that does not hold is looked at again in a dialog opened anew, with
        # veils of another seed, up to three dialogs in all, before it counts as broken. A look the pane did
        # not take fails every time.
        for attempt in range(3):
            if attempt > 0:
                self.reopen_look()
                self.assertEqual(self.positions(), DEFAULTS, "a cancelled look is dropped")
            self.press_on_bar(0, "End", shoot=f"six-{attempt}")
            self.assertEqual(self.positions(), bars(Veils=6))
            six = self.measured(brightness)
            self.press_on_bar(0, "Left", "Left", "Left", shoot=f"three-{attempt}")
            self.assertEqual(self.positions(), bars(Veils=3))
            three = self.measured(brightness)
            self.press_on_bar(0, "Home", shoot=f"one-{attempt}")
            self.assertEqual(self.positions(), bars(Veils=1))
            one = self.measured(brightness)
            if one < three < six and one < six * 0.75:
                break
        self.assertLess(one, three, (one, three, six))
        self.assertLess(three, six, (one, three, six))
        self.assertLess(one, six * 0.75, (one, three, six))

        for attempt in range(3):
            if attempt > 0:
                self.reopen_look()
                self.press_on_bar(0, "Home")
            self.press_on_bar(3, "End", shoot=f"wide-{attempt}")
            self.assertEqual(self.positions(), bars(Veils=1, Glow=60))
            wide = self.measured(brightness)
            self.press_keys("Home", shoot=f"narrow-{attempt}")
            self.assertEqual(self.positions(), bars(Veils=1, Glow=10))
            narrow = self.measured(brightness)
            if narrow < wide * 0.5:
                break
        self.assertLess(narrow, wide * 0.5, (narrow, wide))

        # Set keeps the choice for the settings dialog; only its Set writes, music and look together.
        self.click_button(self.look_set)
        self.wait_look_gone()
        self.assertEqual(self.read_ini(), before, "the look dialog writes nothing itself")
        self.assertIsNone(self.shell.poll())
        self.set_and_wait()
        values = ini_values(self.read_ini())
        self.assertEqual(values["BGM区分"], "1")
        self.assertEqual(values["BGMﾘﾋﾟｰﾄ"], "5")
        self.assertEqual(tuple(values[key] for key in SETTINGS), written(Veils="1", Glow="10"))
        self.assertIn(b"[Look]", self.read_ini())

    def test_cancel_drops_the_look_and_the_settings_dialogs_cancel_writes_nothing(self):
        self.write_ini(ini_text(" 0") + look_text(veils=5, trail=60, speed="2.00", glow=25, trail_detail=1024,
                                                  frame_rate="60"))
        kept = bars(Veils=5, Trail=60, Speed=6, Glow=25, TrailDetail=10, FrameRate=1)
        before = self.read_ini()
        self.open_dialog()
        self.open_look()
        self.assertEqual(self.positions(), kept, "the look of the file")
        self.press_on_bar(0, "Home")
        # Dropped: the dialog opens again on the look it had. So does the close box drop it.
        self.reopen_look()
        self.assertEqual(self.positions(), kept)
        self.press_on_bar(2, "End")
        self.session.post(self.look_dialog.hwnd, WM_CLOSE)
        self.wait_look_gone()
        self.open_look()
        self.assertEqual(self.positions(), kept)
        self.press_on_bar(1, "End")
        self.assertEqual(self.positions(), bars(kept, Trail=95))
        self.click_button(self.look_set)
        self.wait_look_gone()
        # Kept by the look dialog, then Cancel in the settings dialog: nothing is written.
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), before)


class LookAccessTest(LookCase):
    """The look dialog from the keyboard and as a screen reader reads it (through AccessibleObjectFromWindow)."""

    def read(self, hwnd):
        """What the probe reads of the window and its children, by window class, each class top to bottom."""
        _, by_class = read_accessible(self.session, hwnd)
        return {cls: sorted(group, key=lambda o: o["location"][1]) for cls, group in by_class.items()}

    def focused_in(self, hwnd):
        """The controls with the focus among the window's, or none while the probe cannot read them: polled
        while a dialog closes and the keyboard moves, when a control may go between listing and reading."""
        try:
            objects = self.read(hwnd)
        except AssertionError:
            return []
        return [o["hwnd"] for group in objects.values() for o in group if o["state"] & FOCUSED]

    def test_alt_keys_open_the_dialog_and_reach_each_slider_read_with_the_value_it_shows(self):
        s = self.session
        self.write_ini(ini_text(" 0") + look_text(veils=5, trail=60, speed="2.00", glow=25, frame_rate="60"))
        kept = bars(Veils=5, Trail=60, Speed=6, Glow=25, FrameRate=1)  # the trail detail missing: its default
        self.open_dialog()
        look_button = next(o for o in self.read(self.dialog.hwnd)[COMMAND_CLASS] if o["hwnd"] == self.look_button.hwnd)
        self.assertEqual((look_button["name"], look_button["shortcut"]), ("映像(L)…", "Alt+L"))
        # Alt+L in the settings dialog opens the look dialog, as a click on its button does.
        # No window manager: a click on the title activates the dialog, and its X window takes the keyboard.
        self.click_at(self.dialog.rect[0] + 120, self.dialog.rect[1] + 8)
        s.focus(self.xid)
        self.wait_for(lambda: self.focused_in(self.dialog.hwnd), "a control of the settings dialog with the focus")
        focused_before = self.focused_in(self.dialog.hwnd)
        self.assertTrue(focused_before, "the settings dialog's focused control could not be read")
        look = self.open_look(lambda: s.key("alt+l"))

        objects = self.read(look.hwnd)
        sliders = objects[TRACK_BAR_CLASS]
        self.assertEqual([(o["role"], o["name"], o["value"], o["shortcut"]) for o in sliders],
                         [(ROLE_SLIDER, "ｳﾞｪｰﾙの数(V)", "5", "Alt+V"), (ROLE_SLIDER, "残像の長さ(T)", "0.59", "Alt+T"),
                          (ROLE_SLIDER, "速さ(S)", "x2.00", "Alt+S"), (ROLE_SLIDER, "縁の輝き(G)", "25", "Alt+G"),
                          (ROLE_SLIDER, "残像の解像度(D)", "256", "Alt+D"),
                          (ROLE_SLIDER, "ﾌﾚｰﾑﾚｰﾄ(F)", "60/秒", "Alt+F")])
        # Each slider's label is there to read too, before its slider.
        labels = objects["Tobrelle.LabelReader"]
        self.assertEqual([(o["role"], o["name"]) for o in labels], [(ROLE_STATICTEXT, o["name"]) for o in sliders])
        self.assertEqual([o["name"] for o in sliders if o["state"] & FOCUSED], ["ｳﾞｪｰﾙの数(V)"], "the first has the focus")

        # Alt+G takes the keyboard to the glow's slider, whose keys then move it; its value reads the new width.
        self.click_at((self.look_dialog.rect[0] + self.look_dialog.rect[2]) // 2, self.look_dialog.rect[1] + 8)
        s.focus(self.x_window_named(LOOK_CAPTION))
        s.key("alt+g")
        self.wait_for(lambda: [o["name"] for o in self.read(look.hwnd)[TRACK_BAR_CLASS] if o["state"] & FOCUSED]
                      == ["縁の輝き(G)"], "the glow's slider with the focus")
        s.key("End")
        self.wait_for(lambda: self.positions() == bars(kept, Glow=60), "the glow at its widest")
        self.assertEqual(self.read(look.hwnd)[TRACK_BAR_CLASS][3]["value"], "60")
        # Alt+F and Home: the frame rate of the screen, read by its word.
        s.key("alt+f")
        self.wait_for(lambda: [o["name"] for o in self.read(look.hwnd)[TRACK_BAR_CLASS] if o["state"] & FOCUSED]
                      == ["ﾌﾚｰﾑﾚｰﾄ(F)"], "the frame rate's slider with the focus")
        s.key("Home")
        self.wait_for(lambda: self.positions() == bars(kept, Glow=60, FrameRate=0), "the frame rate of the screen")
        self.assertEqual(self.read(look.hwnd)[TRACK_BAR_CLASS][5]["value"], "画面")
        # Alt+T, then Enter keeps the look (Set is the default button); the settings dialog's Enter writes it.
        s.key("alt+t")
        self.wait_for(lambda: [o["name"] for o in self.read(look.hwnd)[TRACK_BAR_CLASS] if o["state"] & FOCUSED]
                      == ["残像の長さ(T)"], "the trail's slider with the focus")
        s.key("Home")
        self.wait_for(lambda: self.positions() == bars(kept, Trail=50, Glow=60, FrameRate=0), "the trail at its shortest")
        # Alt+D, the trail's detail: one step up is 512 pixels, read as the side it gives.
        s.key("alt+d")
        self.wait_for(lambda: [o["name"] for o in self.read(look.hwnd)[TRACK_BAR_CLASS] if o["state"] & FOCUSED]
                      == ["残像の解像度(D)"], "the trail detail's slider with the focus")
        s.key("Right")
        self.wait_for(lambda: self.positions() == bars(kept, Trail=50, Glow=60, TrailDetail=9, FrameRate=0), "the trail detail one step up")
        self.assertEqual(self.read(look.hwnd)[TRACK_BAR_CLASS][4]["value"], "512")
        s.key("Return")
        self.wait_look_gone()
        # The keyboard is back in the settings dialog, on the control that had it.
        self.wait_for(lambda: self.focused_in(self.dialog.hwnd) == focused_before, "the focus back where it was")
        self.set_and_wait()
        values = ini_values(self.read_ini())
        self.assertEqual(tuple(values[key] for key in SETTINGS), written(Veils="5", Trail="50", Speed="2.00", Glow="60", TrailDetail="512"))


def relative_luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((relative_luminance(a), relative_luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def ticks_of(rows, rect, dpi):
    """The ticks in the lower part of a slider (left, top, right, bottom) on the screen: per tick (one narrow
    run of columns that differ from their row's background) its pixels, each with that background. Wide
    runs are the thumb's point; the outer two pixels, where a focus rectangle would stand, are left out."""
    left, top, right, bottom = rect
    differing = {}
    for y in range(top + (bottom - top) * 11 // 20, bottom - 2):
        row = rows[y][left + 2:right - 2]
        background = max(set(row), key=row.count)
        for x, p in enumerate(row):
            if p != background:
                differing.setdefault(x, []).append((p, background))
    runs, run = [], []
    for x in sorted(differing):
        if run and x != run[-1] + 1:
            runs.append(run)
            run = []
        run.append(x)
    if run:
        runs.append(run)
    narrow = max(2, dpi // 96)
    return [[pair for x in r for pair in differing[x]] for r in runs if len(r) <= narrow]


class TickContrastTest(LookCase):
    """Every slider's ticks stand out at least 3:1 from what lies behind them, on every row, at each DPI (each
    in a session of its own, whose DPI the programs take when they start)."""

    def check_ticks(self, dpi):
        if dpi != 96:
            self.session.set_dpi(dpi)
        self.write_ini(ini_text(" 0", " 0"))
        self.open_dialog()
        self.open_look()
        for bar in self.bars:
            self.session.wait_painted(bar.rect)
        rows = self.picture(f"ticks-{dpi}.png")
        self.assertEqual(len(self.bars), len(SETTINGS))
        for name, bar in zip(SETTINGS, self.bars):
            ticks = ticks_of(rows, bar.rect, dpi)
            expected = self.session.send(bar.hwnd, TBM_GETNUMTICS)
            # The thumb may stand over one of them.
            self.assertGreaterEqual(len(ticks), expected - 1, f"{name}: ticks seen at {dpi} DPI")
            worst = min(contrast(p, b) for tick in ticks for p, b in tick)
            self.assertGreaterEqual(worst, 3.0, f"{name} at {dpi} DPI: contrast {worst:.2f}:1")

    def test_at_96_dpi(self):
        self.check_ticks(96)

    def test_at_144_dpi(self):
        self.check_ticks(144)

    def test_at_192_dpi(self):
        self.check_ticks(192)


class LookDrawnTest(DialogCase):
    """The kept look as the visual program and the preview draw it: a sparse look (one veil, the shortest
    trail, the thinnest glow) against the default one."""

    SPARSE = look_text(veils=1, trail=50, glow=10)

    def saver_brightness(self, name):
        """The median brightness of shots 2.5 to 4.5 s after the visual program shows: each start draws veils of
        its own, and a veil turning its edge to the eye glows over much of its face for a moment, so the shots
        are spread over two seconds, which turn it on."""
        s = self.session
        saver = s.start(os.path.join(self.folder, "Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(VISUAL, timeout=20)
        s.x_window(VISUAL)
        paths = at_times(time.monotonic(), (2.5, 3.5, 4.5), lambda k: s.screenshot(f"{name}-{k}"))
        saver.stop()
        s.wait_window_gone(VISUAL)
        return statistics.median(brightness(s.pixels(path)[2][::4]) for path in paths)

    def preview_brightness(self, name):
        s = self.session
        check = s.start(os.path.join(self.folder, "preview-check.exe"), ["60"], name="preview-check")
        wait_until(lambda: re.search(r"ready \d+ \w+", check.output()), "the preview check did not start", timeout=15)
        pane, content = re.search(r"ready (\d+) (\w+)", check.output()).groups()
        self.assertEqual(content, "live")
        preview = next(c for c in s.children(int(pane)) if c.title == "Preview Window")
        left, top = preview.rect[0], preview.rect[1]

        def rows(k):
            shot = self.picture(f"{name}-{k}")
            return [row[left:left + 152] for row in shot[top:top + 112]]

        wait_until(lambda: lit_share(rows("first")) > 0.01, "no veils in the preview", timeout=15)
        values = at_times(time.monotonic(), (1.0, 2.0, 3.0), lambda k: brightness(rows(k)))
        check.stop()
        return statistics.median(values)

    def test_the_visual_program_and_the_preview_draw_the_look_of_the_settings_file(self):
        # The preview check lies beside the shell, where the shell's preview finds its settings.
        shutil.copy(test_program("shell/preview", "preview-check.exe"), self.folder)
        # Every start draws veils of its own, so a sparse look may for a moment shine as much as the default:
        # the pair is drawn again, up to three times in all, before a program counts as not drawing the kept
        # look. One that draws the default for the sparse look fails every time.
        for attempt in range(3):
            self.write_ini(ini_text(" 0"))
            full = (self.saver_brightness(f"saver-default-{attempt}"),
                    self.preview_brightness(f"preview-default-{attempt}"))
            self.write_ini(ini_text(" 0") + self.SPARSE)
            sparse = (self.saver_brightness(f"saver-sparse-{attempt}"),
                      self.preview_brightness(f"preview-sparse-{attempt}"))
            print(f"attempt {attempt}: default {full}, sparse {sparse}")
            if sparse[0] < full[0] * 0.5 and sparse[1] < full[1] * 0.5:
                break
        self.assertLess(sparse[0], full[0] * 0.5, ("saver", sparse, full))
        self.assertLess(sparse[1], full[1] * 0.5, ("preview", sparse, full))


if __name__ == "__main__":
    unittest.main(verbosity=2)
