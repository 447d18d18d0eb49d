"""tobrelle under Debian's real XScreenSaver daemon on Xvfb, listed as the only mode of a test user.

The daemon launches no display mode as root, so it runs, like xscreensaver-command, as the
unprivileged user nobody with a home folder of the test's own.
"""

import os
import pwd
import shutil
import subprocess
import time
import unittest

from bounds import wait_until
from linux_programs import lit_fraction, program_path, render_offscreen
from x_session import XSession

START_BOUND = 60  # the daemon's own start-up and the mode's first frame on a busy machine

HERE = os.path.dirname(os.path.abspath(__file__))

# A GTK program without a session bus of its own starts one (and, on it, the accessibility bus, the document
# portal and gvfs, with FUSE mounts in its home) that outlive it: none of them.
NO_DESKTOP_SERVICES = ["DBUS_SESSION_BUS_ADDRESS=disabled:", "NO_AT_BRIDGE=1", "GIO_USE_VFS=local",
                       "GTK_USE_PORTAL=0"]

# Where the settings program looks for the descriptions of the modes (compiled in; the package installs
# tobrelle.xml there).
MODE_DESCRIPTIONS = "/usr/share/xscreensaver/config"


# ~/.xscreensaver as xscreensaver-settings writes it, with one mode listed (and disabled).
SETTINGS = ("mode:\t\tone\n"
            "selected:\t0\n"
            "timeout:\t1:00:00\n"
            "cycle:\t\t0\n"
            "lock:\t\tFalse\n"
            "fade:\t\tFalse\n"
            "unfade:\t\tFalse\n"
            "splash:\t\tFalse\n"
            "programs:\t\t\t\t\t\t\t      \\\n"
            "-  GL: \t\t\t\t  gears --root\t\t\t\t    \\n\\\n"
            "\n\n"
            "pointerHysteresis:\t10\n")


def list_mode(path, program, options=""):
    """What the README tells a user to run, with the program's path for its name: one line added at the
    top of the programs list (the command line unquoted: a quoted string would be the entry's name).
    `options` follow --root, where the settings program writes a mode's options."""
    line = f"{program} --root {options} " if options else f"{program} --root "
    subprocess.run(["sed", "-i", f"/^programs:/a\\  GL: {line}\\\\n\\\\", path], check=True)


def mode_processes(program, display):
    """Pids of running processes of `program` on `display` (other tests may run it on displays of theirs)."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            # The daemon gives its modes the display with the screen number (":3.0").
            if (os.readlink(f"/proc/{entry}/exe") == program
                    and process_environment(int(entry)).get(b"DISPLAY", b"").split(b".")[0] == display.encode()):
                with open(f"/proc/{entry}/stat") as f:
                    if f.read().rsplit(")", 1)[1].split()[0] != "Z":
                        pids.append(int(entry))
        except OSError:
            pass
    return pids


def process_environment(pid):
    with open(f"/proc/{pid}/environ", "rb") as f:
        return dict(item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item)


def process_arguments(pid):
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        return [a.decode() for a in f.read().split(b"\0") if a]


def with_tobrelle_described(folder, add_cleanup):
    """A command prefix that runs a program with tobrelle.xml among the descriptions of the modes, as the
    package installs it. The system's folder is read by other programs on the machine as it is, so the
    program gets a mount namespace of its own in which `folder`, a copy of the system's descriptions with
    tobrelle.xml added, lies over it. Where mounting is withheld (a container may withhold it), the file goes
    into the system's folder for the length of the test instead, through `add_cleanup`."""
    source = os.path.join(HERE, "..", "tobrelle.xml")
    if subprocess.run(["unshare", "--mount", "true"], capture_output=True).returncode == 0:
        os.makedirs(folder)
        for name in os.listdir(MODE_DESCRIPTIONS):
            if name.endswith(".xml"):
                shutil.copy(os.path.join(MODE_DESCRIPTIONS, name), folder)
        shutil.copy(source, folder)
        os.chmod(folder, 0o755)
        return ["unshare", "--mount", "--propagation", "private",
                "sh", "-c", f'mount --bind "$0" {MODE_DESCRIPTIONS} && exec "$@"', folder]
    installed = os.path.join(MODE_DESCRIPTIONS, "tobrelle.xml")
    if os.path.exists(installed) or not os.access(MODE_DESCRIPTIONS, os.W_OK):
        raise AssertionError(f"no mount namespace to add tobrelle.xml in, and {MODE_DESCRIPTIONS} cannot take it "
                             "for the test (not writable, or it holds an installed tobrelle.xml already)")
    add_cleanup(os.remove, installed)
    shutil.copy(source, installed)
    return []


def coloured_fraction(rgb):
    """The share of pixels that are lit and clearly not grey."""
    count = 0
    for i in range(0, len(rgb), 3):
        r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
        if max(r, g, b) > 60 and max(r, g, b) - min(r, g, b) > 40:
            count += 1
    return count / (len(rgb) // 3)


class DaemonUser:
    """What the daemon needs to launch modes at all (as root it launches none): the unprivileged user nobody
    with a home of the test's own, and a copy of the mode that user can run. The build may sit in a folder it
    cannot enter (a checkout under /root), so the mode runs from `folder`, as an installed one would from
    /usr/libexec/xscreensaver."""

    def __init__(self, session, folder=None):
        self.session = session
        self.user = pwd.getpwnam("nobody")
        self.home = os.path.join(session.dir, "home")
        self.settings = os.path.join(self.home, ".xscreensaver")
        os.makedirs(self.home)
        os.chmod(session.dir, 0o755)
        folder = folder or session.dir
        os.makedirs(folder, exist_ok=True)
        self.program = os.path.join(folder, "tobrelle")
        shutil.copy(os.path.realpath(program_path("TOBRELLE_MODE")), self.program)
        os.chmod(self.program, 0o755)
        self.as_user = None

    def hand_over(self, *variables):
        """Gives the home and its settings to the user; its programs get `variables` ("NAME=value") too.
        Returns the command prefix that runs a program as the user."""
        for path in (self.home, self.settings):
            os.chown(path, self.user.pw_uid, self.user.pw_gid)
        self.as_user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                        "env", f"HOME={self.home}", f"DISPLAY={self.session.display}", *variables]
        return self.as_user

    def command(self, *arguments):
        p = self.session.start([*self.as_user, "xscreensaver-command", *arguments])
        return p.wait(30), p.stdout() + p.stderr()


class XScreenSaverDaemon(unittest.TestCase):
    def start_daemon(self, s, look=""):
        """The daemon as the test user, with tobrelle listed as the README says (and `look`, options of the
        look, after --root as the settings program writes them); returns the program and a command runner."""
        if shutil.which("xscreensaver") is None:
            self.fail("Debian's xscreensaver is not installed (scripts/debian-packages.txt lists it)")
        daemon_user = DaemonUser(s)
        self.user, program, command = daemon_user.user, daemon_user.program, daemon_user.command
        with open(daemon_user.settings, "w") as f:
            f.write(SETTINGS)
        list_mode(daemon_user.settings, program, look)
        with open(daemon_user.settings) as f:
            self.assertIn(f"\n  GL: {program} --root {look + ' ' if look else ''}\\n\\\n", f.read())
        self.as_user = as_user = daemon_user.hand_over()
        daemon = s.start([*as_user, "xscreensaver", "-no-splash", "-verbose"])
        wait_until(lambda: command("-version")[0] == 0, "the daemon answering", timeout=START_BOUND)
        return program, command, daemon

    def test_daemon_runs_tobrelle_on_its_window_and_ends_it(self):
        with XSession("xscreensaver") as s:
            program, command, daemon = self.start_daemon(s)
            user = self.user
            ways = [("-deactivate", lambda: command("-deactivate")),
                    ("a key press", lambda: s.key("shift"))]
            for name, deactivate in ways:
                with self.subTest(deactivated_by=name):
                    rc, out = command("-activate")
                    self.assertEqual(rc, 0, out)
                    pids = wait_until(lambda: mode_processes(program, s.display), "tobrelle started by the daemon",
                                      timeout=START_BOUND)
                    self.assertEqual(len(pids), 1, pids)
                    pid = pids[0]
                    self.assertIn("--root", process_arguments(pid))
                    self.assertEqual(os.stat(f"/proc/{pid}").st_uid, user.pw_uid)
                    window = process_environment(pid).get(b"XSCREENSAVER_WINDOW")
                    self.assertIsNotNone(window, "the daemon names its window")
                    window = int(window, 0)

                    def veils_on_daemon_window():
                        _, _, rgb = s.screenshot(window)
                        return coloured_fraction(rgb) > 0.05
                    wait_until(veils_on_daemon_window, "coloured veils on the daemon's window", timeout=START_BOUND)

                    # Input that comes right after blanking may be taken for the tail of what blanked it
                    # and ignored; a person presses again, and so does the test, once a second.
                    for attempt in range(START_BOUND):
                        started = time.monotonic()
                        deactivate()
                        try:
                            wait_until(lambda: not mode_processes(program, s.display), "tobrelle gone", timeout=1.0)
                            break
                        except AssertionError:
                            self.assertNotEqual(name, "-deactivate", "tobrelle still runs a second after -deactivate")
                    gone = time.monotonic() - started
                    print(f"{name}: tobrelle gone {gone:.3f} s after it (attempt {attempt + 1})")
                    self.assertLess(gone, 1.0)

            rc, out = command("-exit")
            self.assertEqual(rc, 0, out)
            daemon.wait(30)
            log = daemon.stderr()
            self.assertNotIn("running as root", log)
            self.assertIn(f'forked "{program} --root"', log)
            # The daemon names a mode that crashed or ended on its own; it named only its stopping here.
            for line in log.splitlines():
                if program in line:
                    for complaint in ("crashed", "exited", "signal", "abnormal"):
                        self.assertNotIn(complaint, line, line)

    def test_the_look_options_of_the_programs_line_reach_the_mode(self):
        # As the settings program writes a mode's line once its sliders were moved off their defaults; a seed
        # and a long pause hold the mode's first frame, which tobrelle-render draws the same.
        look = "--veils 1 --glow 10 --speed 2.000000 --trail-detail 512"
        held = "--seed 5 --delay 100000000"
        with XSession("xscreensaver-look") as s:
            program, command, daemon = self.start_daemon(s, f"{look} {held}")
            rc, out = command("-activate")
            self.assertEqual(rc, 0, out)
            pids = wait_until(lambda: mode_processes(program, s.display), "tobrelle started by the daemon",
                              timeout=START_BOUND)
            arguments = process_arguments(pids[0])
            self.assertEqual(arguments[1:], ["--root", *look.split(), *held.split()])
            window = int(process_environment(pids[0])[b"XSCREENSAVER_WINDOW"], 0)
            width, height, _ = s.screenshot(window)
            expected = render_offscreen(program_path("TOBRELLE_RENDER"), 5, width, height, 1, 16, s.dir, look.split())
            self.assertNotEqual(expected, render_offscreen(program_path("TOBRELLE_RENDER"), 5, width, height, 1, 16, s.dir))
            wait_until(lambda: s.screenshot(window)[2] == expected, "the look's first frame on the daemon's window",
                       timeout=START_BOUND)
            rc, out = command("-exit")
            self.assertEqual(rc, 0, out)
            daemon.wait(30)
            # The mode took every option: no warning of a value that fell back.
            self.assertNotIn("is not allowed", daemon.stderr())

    def test_a_slider_moved_in_the_settings_program_restarts_the_preview_and_save_hands_it_to_the_daemon(self):
        """A person opens Tobrelle's settings in xscreensaver-settings, moves the Veils slider two steps up
        with the keyboard and saves; the settings program draws the preview with each change and writes the
        option into the programs line, which the daemon then runs."""
        if shutil.which("xscreensaver-settings") is None:
            self.fail("Debian's xscreensaver-settings is not installed (scripts/debian-packages.txt lists xscreensaver)")
        with XSession("xscreensaver-settings-look") as s:
            program, command, daemon = self.start_daemon(s)
            described = with_tobrelle_described(os.path.join(s.dir, "descriptions"), self.addCleanup)
            # With --debug it names every element of a mode's description it cannot take.
            settings = s.start([*described, *self.as_user, *NO_DESKTOP_SERVICES, "xscreensaver-settings", "--debug"])
            first = wait_until(lambda: mode_processes(program, s.display),
                               "tobrelle previewed by xscreensaver-settings",
                               timeout=START_BOUND)[0]
            # An option at its default is left off the command line.
            self.assertEqual(process_arguments(first)[1:-1], ["--root", "--window-id"])

            def visible_windows():
                r = s.tool("xdotool", "search", "--onlyvisible", "--name", "^XScreenSaver: ", check=False)
                return [int(w) for w in r.stdout.split()]
            main = wait_until(visible_windows, "the settings program's window", timeout=START_BOUND)
            self.assertEqual(len(main), 1, main)
            s.focus(main[0])
            s.key("alt+s")  # "_Settings..." under the preview
            dialog = wait_until(lambda: [w for w in visible_windows() if w not in main], "Tobrelle's settings dialog",
                                timeout=START_BOUND)[0]
            self.assertEqual(s.tool("xdotool", "getwindowname", str(dialog)).stdout.strip(),
                             "XScreenSaver: Tobrelle Settings")

            # The dialog opens with the first slider (Frame rate) focused; Tab moves on to Veils.
            s.focus(dialog)
            s.key("Tab")
            s.key("Right", "Right")

            # Each step restarts the preview; the one of the second step is the last (a stopped one may still
            # be on its way out for a moment).
            def restarted_with_five_veils():
                pids = mode_processes(program, s.display)
                return pids if len(pids) == 1 and process_arguments(pids[0])[1:4] == ["--root", "--veils", "5"] else None
            preview = wait_until(restarted_with_five_veils, "the preview restarted with --veils 5",
                                 timeout=START_BOUND)[0]
            self.assertNotEqual(preview, first)
            self.assertEqual(process_arguments(preview)[1:-1], ["--root", "--veils", "5", "--window-id"])
            # Nothing is written before Save.
            with open(os.path.join(s.dir, "home", ".xscreensaver")) as f:
                self.assertIn([program, "--root"], commands_of(f.read()))

            # Save is the last control of the dialog: backwards from Veils past Frame rate, round to it.
            s.key("shift+Tab", "shift+Tab", "Return")
            wait_until(lambda: dialog not in visible_windows(), "the settings dialog closed by Save",
                       timeout=START_BOUND)

            def saved_entry():
                with open(os.path.join(s.dir, "home", ".xscreensaver")) as f:
                    return [words for words in commands_of(f.read()) if words[0] == program]
            self.assertEqual(wait_until(saved_entry, "tobrelle's entry written", timeout=START_BOUND),
                             [[program, "--root", "--veils", "5"]])

            # The daemon runs what was saved.
            rc, out = command("-activate")
            self.assertEqual(rc, 0, out)

            def blanking_mode():
                return [pid for pid in mode_processes(program, s.display)
                        if "--window-id" not in process_arguments(pid)]
            blanking = wait_until(blanking_mode, "tobrelle started by the daemon", timeout=START_BOUND)
            self.assertEqual(process_arguments(blanking[0])[1:], ["--root", "--veils", "5"])
            rc, out = command("-exit")
            self.assertEqual(rc, 0, out)
            daemon.wait(30)
            read = [line for line in settings.stderr().splitlines() if "tobrelle.xml" in line]
            self.assertTrue(read, "the settings program read tobrelle.xml")
            self.assertEqual([line for line in read if "WARNING" in line], [], "it took all of it")
            # The daemon may have ended before the mode it stopped on its way out is gone.
            wait_until(lambda: blanking[0] not in mode_processes(program, s.display),
                       "the daemon's tobrelle ended by -exit",
                       timeout=START_BOUND)
        self.assertEqual(processes_mentioning(s.dir), [], "left running after the test")


class TwoScreens(unittest.TestCase):
    def test_the_daemon_runs_one_tobrelle_per_screen_each_with_veils_of_its_own(self):
        if shutil.which("xscreensaver") is None:
            self.fail("Debian's xscreensaver is not installed (scripts/debian-packages.txt lists it)")
        with XSession("xscreensaver-two-screens", server_args=["-screen", "1", "1024x768x24"]) as s:
            daemon_user = DaemonUser(s)
            program, command = daemon_user.program, daemon_user.command
            with open(daemon_user.settings, "w") as f:
                f.write(SETTINGS)
            list_mode(daemon_user.settings, program)
            as_user = daemon_user.hand_over()

            s.start([*as_user, "xscreensaver", "-no-splash"])
            wait_until(lambda: command("-version")[0] == 0, "the daemon answering", timeout=START_BOUND)
            self.assertEqual(command("-activate")[0], 0)
            pids = wait_until(lambda: (lambda p: p if len(p) == 2 else None)(mode_processes(program, s.display)),
                              "one tobrelle on each screen", timeout=START_BOUND)
            # Started within the same second; each on its own screen's window.
            places = sorted((process_environment(pid)[b"DISPLAY"].decode(),
                             int(process_environment(pid)[b"XSCREENSAVER_WINDOW"], 0)) for pid in pids)
            self.assertEqual([display for display, _ in places], [f"{s.display}.0", f"{s.display}.1"])

            def picture(display, window):
                rgb = subprocess.run(["import", "-display", display, "-window", str(window), "-depth", "8", "rgb:-"],
                                     capture_output=True, check=True, timeout=60).stdout
                return rgb if coloured_fraction(rgb) > 0.05 else None
            pictures = [wait_until(lambda place=place: picture(*place), f"veils on {place[0]}", timeout=START_BOUND)
                        for place in places]
            # Veils of their own differ wherever either screen shows one; where both are still black they
            # cannot, and how much of a young picture is black depends on the seeds.
            black = b"\0\0\0"
            pairs = [(pictures[0][i:i + 3], pictures[1][i:i + 3]) for i in range(0, len(pictures[0]), 3)]
            shown = [(a, b) for a, b in pairs if a != black or b != black]
            differing = sum(1 for a, b in shown if a != b)
            self.assertGreater(differing / len(shown), 0.5, (differing, len(shown), len(pairs)))
            self.assertEqual(command("-exit")[0], 0)


# A user who chose a mode: the second of three, by its place in the list.
CHOSEN = ("mode:\t\tone\n"
          "selected:\t1\n"
          "timeout:\t1:00:00\n"
          "lock:\t\tFalse\n"
          "fade:\t\tFalse\n"
          "unfade:\t\tFalse\n"
          "splash:\t\tFalse\n"
          "programs:\t\t\t\t\t\t\t      \\\n"
          "  GL: \t\t\t\t  gears --root\t\t\t\t    \\n\\\n"
          "  GL: \t\t\t\t  stonerview --root\t\t\t    \\n\\\n"
          "  GL: \t\t\t\t  gflux --root\t\t\t\t    \\n\\\n"
          "\n\n"
          "pointerHysteresis:\t10\n")

README = os.path.join(HERE, "..", "..", "..", "README.md")


def readme_listing_step():
    """The README's command that lists the mode in ~/.xscreensaver, exactly as written there."""
    with open(README, encoding="utf-8") as f:
        steps = [line.strip() for line in f if "~/.xscreensaver" in line and line.startswith("    ")]
    if len(steps) != 1:
        raise AssertionError(f"the README should give one command for ~/.xscreensaver, not {steps}")
    return steps[0]


def commands_of(settings):
    """The command line of every entry of `programs:`, in order, its words split (the settings program
    continues a long entry over lines that end in a backslash)."""
    block = settings.split("programs:", 1)[1].split("\n\n", 1)[0]
    return [entry.replace("\\\n", " ").replace("\\", "").split(":")[-1].split()
            for entry in block.split("\\n") if entry.replace("\\", "").strip()]


def programs_of(settings):
    """The command of every entry of `programs:`, in order."""
    return [words[0] for words in commands_of(settings)]


class ReadmeSteps(unittest.TestCase):
    """The README's steps applied to a ~/.xscreensaver that names a chosen mode, then the daemon and
    xscreensaver-settings run on it as its user would. The mode is on the user's PATH under its own name,
    as an installed one is in /usr/libexec/xscreensaver, so the steps run exactly as written."""

    def test_listing_keeps_the_chosen_mode_and_the_settings_program_previews_tobrelle(self):
        for tool in ("xscreensaver", "xscreensaver-settings"):
            if shutil.which(tool) is None:
                self.fail(f"Debian's {tool} is not installed (scripts/debian-packages.txt lists xscreensaver)")
        with XSession("readme-steps", screen=(1280, 1024)) as s:
            bin_dir = os.path.join(s.dir, "bin")
            daemon_user = DaemonUser(s, bin_dir)
            home, settings, program = daemon_user.home, daemon_user.settings, daemon_user.program
            command = daemon_user.command
            with open(settings, "w") as f:
                f.write(CHOSEN)
            step = readme_listing_step()
            for _ in range(2):  # a second run must change nothing
                subprocess.run(["bash", "-c", step], env={"HOME": home, "PATH": "/usr/bin:/bin"}, check=True)
            with open(settings) as f:
                written = f.read()
            self.assertEqual(programs_of(written), ["gears", "stonerview", "gflux", "tobrelle"])
            self.assertIn("\nselected:\t1\n", written)
            as_user = daemon_user.hand_over(f"PATH={bin_dir}:/usr/bin:/bin")

            daemon = s.start([*as_user, "xscreensaver", "-no-splash", "-verbose"])
            wait_until(lambda: command("-version")[0] == 0, "the daemon answering", timeout=START_BOUND)
            # The chosen mode is still the one the daemon runs.
            self.assertEqual(command("-activate")[0], 0)
            wait_until(lambda: 'forked "stonerview --root"' in daemon.stderr(), "the chosen mode started by the daemon",
                       timeout=START_BOUND)
            self.assertEqual(mode_processes(program, s.display), [])
            self.assertEqual(command("-deactivate")[0], 0)

            # Choosing Tobrelle in the settings program's list (what a click there writes), then opening
            # the program afresh: its preview pane runs tobrelle into the pane's own window.
            with open(settings) as f:
                chosen = f.read().replace("\nselected:\t1\n", "\nselected:\t3\n")
            with open(settings, "w") as f:
                f.write(chosen)
            s.start([*as_user, *NO_DESKTOP_SERVICES, "xscreensaver-settings"])
            pids = wait_until(lambda: mode_processes(program, s.display), "tobrelle started by xscreensaver-settings",
                              timeout=START_BOUND)
            arguments = process_arguments(pids[0])
            self.assertIn("--window-id", arguments)
            pane = int(arguments[arguments.index("--window-id") + 1], 0)

            def veils_in_pane():
                _, _, rgb = s.screenshot(pane)
                return coloured_fraction(rgb) > 0.05
            wait_until(veils_in_pane, "coloured veils in the preview pane", timeout=START_BOUND)
            self.assertEqual(command("-exit")[0], 0)
            daemon.wait(30)
        self.assertEqual(processes_mentioning(s.dir), [], "left running after the test")


def processes_mentioning(text):
    found = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and text in " ".join(process_arguments(int(entry))) + str(process_environment(int(entry))):
                found.append(process_arguments(int(entry)))
        except OSError:
            pass
    return found


if __name__ == "__main__":
    unittest.main()
