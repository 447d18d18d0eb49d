"""A DLL planted beside the programs under the name of one they use is never loaded, in either
architecture: show mode with its visual program, the preview and the settings dialog run beside a copy
of a marker DLL under every name the programs delay-load (and comctl32, which the manifest binds), and no
marker appears. A program that loads the same names plainly from that folder does load the planted
copies, so the check can fail.

Windows looks for a DLL that is not one of its KnownDLLs in the program's folder first. Wine prefers its
own builtin DLLs for these names even when a copy lies beside a program, so every test here runs with
WINEDLLOVERRIDES set to native-first ("n,b") for the planted names: Windows' search order."""

import glob
import os
import shutil
import time
import unittest

from bounds import bound
from pe_imports import imported_dlls
from program_names import (SETTINGS_DIALOG_CAPTION as DIALOG_CAPTION, SETTINGS_DIALOG_CLASS as DIALOG_CLASS,
                           SHOW_WINDOW_TITLE as SHOW_WINDOW,
                           VISUAL_WINDOW_TITLE as VISUAL)
from win32_programs_wine_test import win32_build_dir
from wine_session import dist_path, probe_path, test_program
from wine_test_case import WineTestCase


# Each architecture: the programs' folder under dist/ and the build folder of its test helpers (None: x64's).
ARCHITECTURES = [("x64", lambda *p: dist_path(*p), lambda: None),
                 ("x86", lambda *p: dist_path("win32", *p), win32_build_dir)]


class PlantedDllTest(WineTestCase):
    def plant(self, name, programs, build):
        """A folder holding both programs, the plain loader and the marker DLL under every name the programs
        delay-load; every later start in the session tries those names native first. Returns (folder, names)."""
        s = self.session
        folder = os.path.join(s.dir, name)
        os.makedirs(folder)
        names = set()
        for program in ("Tobrelle.scr", "Tobrelle.dll"):
            shutil.copy(programs(program), folder)
            imports, delayed = imported_dlls(programs(program))
            # comctl32 is a plain import, bound by the manifest to Common Controls 6 in the component store.
            names |= set(delayed) | (set(imports) & {"comctl32.dll"})
        self.assertTrue({"opengl32.dll", "glu32.dll", "winmm.dll", "msimg32.dll", "comctl32.dll"} <= names, names)
        shutil.copy(test_program("packaging", "plain-load.exe", build()), folder)
        for dll in names:
            shutil.copy(test_program("packaging", "planted.dll", build()), os.path.join(folder, dll))
        overrides = ",".join(sorted(n[:-4] for n in names)) + "=n,b"
        s.extra_env["WINEDLLOVERRIDES"] = s.env()["WINEDLLOVERRIDES"] + ";" + overrides
        return folder, sorted(names)

    @staticmethod
    def markers(folder):
        return sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "*.loaded")))

    def run_show_mode(self, folder):
        s = self.session
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/s"], cwd=s.dir)
        s.wait_window(VISUAL, timeout=30, visible=True)
        self.assertIsNotNone(s.wait_window(SHOW_WINDOW))
        time.sleep(1.5)  # frames drawn: every GL and GLU call of the saver made
        s.focus(s.x_window(VISUAL))
        s.key("space")
        self.assertEqual(shell.wait(15), 0)

    def run_preview(self, folder):
        s = self.session
        host = s.start(probe_path(), ["preview-host", "152", "112", "60"], name="host")
        deadline = time.monotonic() + bound(15)
        while "ready " not in host.output():
            self.assertLess(time.monotonic(), deadline, "the preview host did not start")
            time.sleep(0.1)
        pane = int(host.output().split("ready ")[1].split()[0])
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/p", str(pane)], cwd=s.dir)
        deadline = time.monotonic() + bound(15)
        while not any(c.title == "Preview Window" for c in s.children(pane)):
            self.assertLess(time.monotonic(), deadline, "no preview inside the host")
            time.sleep(0.2)
        time.sleep(1.5)  # frames of the live veils drawn
        s.post(pane, 0x10)  # WM_CLOSE: the host goes, and the preview with it
        self.assertEqual(shell.wait(15), 0)
        host.stop()

    def run_dialog(self, folder):
        s = self.session
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/c"], cwd=s.dir)
        dialog = s.wait_window(DIALOG_CAPTION, timeout=30, cls=DIALOG_CLASS, visible=True)
        s.settle(dialog.hwnd)  # painted, its gradient and buttons included
        s.post(dialog.hwnd, 0x10)  # WM_CLOSE, as the close box
        self.assertEqual(shell.wait(15), 0)

    def check_architecture(self, name, programs, build):
        folder, names = self.plant(name, programs, build)
        for run in (self.run_show_mode, self.run_preview, self.run_dialog):
            run(folder)
            self.assertEqual(self.markers(folder), [], f"{name}: planted DLLs loaded by {run.__name__}")
        # The control: the same folder and overrides, names loaded plainly, take the planted copies.
        rc, out = self.session.run(os.path.join(folder, "plain-load.exe"), names)
        self.assertEqual(rc, 0, out)
        loaded = {m.split(".loaded")[0].rsplit(".", 1)[0] for m in self.markers(folder)}
        self.assertEqual(loaded, set(names), out)

    def test_x64_programs_load_no_planted_dll(self):
        self.check_architecture(*ARCHITECTURES[0])

    def test_x86_programs_load_no_planted_dll(self):
        self.check_architecture(*ARCHITECTURES[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
