"""The base of the tests under Wine: each test its own session, the programs in a folder of their own, and
Tobrelle.ini written one way.

    class ShowModeTest(WineTestCase):
        SESSION = dict(locale="ja")          # WineSession's options for every test of the class

        def test_something(self):
            folder = self.install_programs()  # Tobrelle.scr and Tobrelle.dll, copied from dist/
            self.write_settings(folder, source=1, repeat=3)
            shell = self.session.start(os.path.join(folder, "Tobrelle.scr"), ["/s"])
"""

import os
import re
import shutil
import time
import unittest

from bounds import bound
from wine_session import WineSession, dist_path

# The shell's settings file and its keys as the settings dialog writes them (code page 932).
SETTINGS_FILE = "Tobrelle.ini"
SETTINGS_SECTION = "Section"
SOURCE_KEY = "BGM区分"
REPEAT_KEY = "BGMﾘﾋﾟｰﾄ"
FILE_KEY = "BGMﾌｧｲﾙ"


def _setting(value):
    # A number as the dialog writes it (Str$: a blank before one that is not negative), a text as it is.
    if isinstance(value, int):
        return f" {value}" if value >= 0 else str(value)
    return value


def settings_text(source=0, repeat=0, path=""):
    """Tobrelle.ini as the settings dialog saves it, as bytes in code page 932 with CR LF line ends. A number
    is written as the dialog writes it, after a blank; a text (" 1", "x", "") exactly as given."""
    return (f"[{SETTINGS_SECTION}]\r\n{SOURCE_KEY}={_setting(source)}\r\n{REPEAT_KEY}={_setting(repeat)}\r\n"
            f"{FILE_KEY}={path}\r\n").encode("cp932")


def write_settings(folder, source=0, repeat=0, path=""):
    """Writes Tobrelle.ini into `folder` (see settings_text); returns its path."""
    ini = os.path.join(folder, SETTINGS_FILE)
    with open(ini, "wb") as f:
        f.write(settings_text(source, repeat, path))
    return ini


class WineTestCase(unittest.TestCase):
    """A test case with a WineSession of its own, `self.session`, named after the test and closed after it.

    SESSION holds WineSession's options for every test of the class (`session_options` may compute them); a
    test that needs others (another language, a variable the wineserver must take at its start) calls
    `open_session` again. A class whose tests run several sessions one after the other sets OWN_SESSION to
    False and opens each with `make_session` in a `with` block."""

    SESSION = {}
    OWN_SESSION = True

    def setUp(self):
        super().setUp()
        self.session = None
        if self.OWN_SESSION:
            self.open_session()

    def session_options(self):
        """WineSession's options for this test's sessions: the class's SESSION unless a class says more."""
        return dict(self.SESSION)

    def session_name(self, suffix=""):
        return self.id().split(".")[-1] + suffix

    def make_session(self, name=None, **options):
        """A WineSession (not yet started: use it in a `with` block) named `name` (the test's name by
        default), with the class's options and `options` over them."""
        return WineSession(name or self.session_name(), **{**self.session_options(), **options})

    def open_session(self, suffix="", **options):
        """Closes this test's session (if any) and opens another, named after the test and `suffix`, with the
        class's options and `options` over them; returns it, also as `self.session`."""
        if self.session is not None:
            self.session.close()
        self.session = self.make_session(self.session_name(suffix), **options).__enter__()
        self.addCleanup(self.session.close)
        return self.session

    def install_programs(self, folder=None, names=("Tobrelle.scr", "Tobrelle.dll"), source=dist_path):
        """Copies the programs `names` (from `source`, dist/ by default) into `folder`, "Tobrelle saver" in
        the session's folder by default (a blank in its name, as Program Files has), made if missing; copies,
        so that no Tobrelle.ini ever lands in dist/. Returns the folder."""
        folder = folder or os.path.join(self.session.dir, "Tobrelle saver")
        os.makedirs(folder, exist_ok=True)
        for name in names:
            shutil.copy(source(name), folder)
        return folder

    def fps_reports(self, program, count=6):
        """The first `count` of Wine's "fps" reports of `program` (a session started with "+fps" in its
        wine_debug), waited for while it runs; fails when fewer come."""
        deadline = time.monotonic() + bound(60)  # generous: a busy machine slows Wine's start, not the rate
        rates = []
        while len(rates) < count and time.monotonic() < deadline and program.poll() is None:
            time.sleep(0.5)
            rates = [float(r) for r in re.findall(r"approx ([0-9.]+)fps", program.output())]
        self.assertGreaterEqual(len(rates), count, f"too few fps reports: {rates}")
        return rates

    write_settings = staticmethod(write_settings)
