"""The 32-bit x86 programs under Wine's 32-bit side: the visual program's full-screen run, the Windows 9x
password check through a 32-bit PASSWORD.CPL (a __stdcall export found by its plain name), and the shell's
show mode starting its 32-bit visual program."""

import os
import unittest

from program_names import SHOW_WINDOW_TITLE as SHOW_WINDOW, VISUAL_WINDOW_TITLE as VISUAL
from win32 import WS_EX_TOPMOST
from wine_session import dist_path, test_program
from wine_test_case import WineTestCase


def win32_build_dir():
    folder = os.environ.get("TOBRELLE_WIN32_BUILD_DIR")
    if not folder:
        raise unittest.SkipTest("TOBRELLE_WIN32_BUILD_DIR comes from ctest")
    return folder


class Win32ProgramsTest(WineTestCase):
    def setUp(self):
        super().setUp()
        self.folder = self.install_programs(os.path.join(self.session.dir, "Tobrelle x86"),
                                            source=lambda name: dist_path("win32", name))

    def end_by_key(self):
        s = self.session
        s.focus(s.x_window(VISUAL))
        s.key("space")

    def test_visual_program_covers_the_screen_and_a_key_ends_it_with_zero(self):
        s = self.session
        saver = s.start(os.path.join(self.folder, "Tobrelle.dll"), name="Tobrelle32.dll")
        w = s.wait_window(VISUAL, timeout=30, visible=True)  # its place and style are final once shown
        self.assertEqual(w.rect, (0, 0) + s.screen)
        self.assertTrue(w.exstyle & WS_EX_TOPMOST, "topmost")
        self.end_by_key()
        self.assertEqual(saver.wait(15), 0)
        self.assertIsNone(s.find_window(VISUAL))

    def test_shell_show_mode_runs_the_32_bit_visual_program_and_ends_after_it(self):
        s = self.session
        shell = s.start(os.path.join(self.folder, "Tobrelle.scr"), ["/s"], cwd=s.dir, name="Tobrelle32.scr")
        s.wait_window(VISUAL, timeout=30)
        self.assertIsNotNone(s.wait_window(SHOW_WINDOW))
        self.end_by_key()
        self.assertEqual(shell.wait(15), 0)
        self.assertIsNone(s.find_window(SHOW_WINDOW))

    def test_windows_9x_password_check_finds_the_32_bit_export(self):
        s = self.session
        self.install_programs(self.folder, ["PASSWORD.CPL"],
                              source=lambda name: test_program("visual/saver", name, win32_build_dir()))
        s.reg_add(r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "Version", "win98")
        self.addCleanup(lambda: s.run("reg", ["delete", r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "/f"]))
        log = os.path.join(s.dir, "password.log")
        saver = s.start(os.path.join(self.folder, "Tobrelle.dll"), name="Tobrelle32.dll",
                        env={"TOBRELLE_TEST_PASSWORD_LOG": s.unix_to_windows(log), "TOBRELLE_TEST_PASSWORD_ANSWERS": "1"})
        s.wait_window(VISUAL, timeout=30)
        self.end_by_key()
        self.assertEqual(saver.wait(15), 0)
        with open(log) as f:
            checks = [line for line in f.read().splitlines() if line.startswith("check")]
        self.assertEqual(len(checks), 1, checks)
        self.assertIn("answer 1", checks[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
