"""The settings dialog's choice marks at 96 and 192 DPI (HKCU\\Control Panel\\Desktop LogPixels): each mark's
grey square is 12 pixels across at 96 and scales with the DPI, 24 at 192, like every glyph of the dialog,
and its middle is level with the middle of its label's text."""

import unittest

from settings_dialog_wine_test import LABEL, MARK, DialogCase, ini_text

GREY = (128, 128, 128)


def dark(pixel):
    return max(pixel) < 100


def bounding_box(rows, left, top, right, bottom, wanted):
    """(left, top, right, bottom) of the pixels inside the rectangle for which `wanted` holds, inclusive."""
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if wanted(rows[y][x]):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class MarksAtTheDisplaysDpi(DialogCase):
    def marks_and_text(self, dpi):
        """For each choice: (mark's width, mark's height, mark's middle, text's middle) in screen pixels."""
        s = self.session
        s.set_dpi(dpi)
        self.write_ini(ini_text(" 1", " 5"))
        self.open_dialog()
        rows = self.picture(f"marks-{dpi}.png")
        scale = dpi / 96
        found = {}
        for source, (x, y) in MARK.items():
            left, top = self.at_panel(round(x * scale), round(y * scale))
            mark = bounding_box(rows, left - 2, top - 2, left + round(15 * scale), top + round(15 * scale),
                                lambda p: p == GREY)
            self.assertIsNotNone(mark, f"{dpi} DPI: no mark for choice {source}")
            label_x, label_y = self.at_panel(round(LABEL[source][0] * scale), round(LABEL[source][1] * scale))
            text = bounding_box(rows, label_x, label_y - round(4 * scale), label_x + round(20 * scale),
                                label_y + round(18 * scale), dark)
            self.assertIsNotNone(text, f"{dpi} DPI: no text beside choice {source}")
            found[source] = (mark[2] - mark[0] + 1, mark[3] - mark[1] + 1, (mark[1] + mark[3]) / 2,
                             (text[1] + text[3]) / 2)
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        return found

    def check(self, dpi):
        self.addCleanup(self.session.set_dpi, 96)  # the prefix is shared by the cases of this test
        size = 12 * dpi // 96
        for source, (width, height, mark_middle, text_middle) in self.marks_and_text(dpi).items():
            with self.subTest(dpi=dpi, choice=source):
                self.assertEqual((width, height), (size, size))
                # Level within two pixels of a 96-DPI screen: the middle of a text's ink depends on its glyphs.
                self.assertLessEqual(abs(mark_middle - text_middle), 2 * dpi / 96, (mark_middle, text_middle))

    def test_at_96_dpi(self):
        self.check(96)

    def test_at_192_dpi(self):
        self.check(192)


if __name__ == "__main__":
    unittest.main(verbosity=2)
