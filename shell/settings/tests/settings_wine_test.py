"""The settings file on the real platform: kernel32's private-profile calls and file opening under Wine,
on a Japanese system (code page 932) and on an English one (code page 1252), which must read and write
the very same file."""

import os
import unittest

from wine_session import WineSession, japanese_glibc_locale, make_read_only, test_program
from wine_test_case import WineTestCase

SOURCE_KEY = b"BGM\x8b\xe6\x95\xaa"          # "BGM区分"
REPEAT_KEY = b"BGM\xd8\xcb\xdf\xb0\xc4"      # "BGMﾘﾋﾟｰﾄ"
FILE_KEY = b"BGM\xcc\xa7\xb2\xd9"            # "BGMﾌｧｲﾙ"


def probe_path():
    return test_program("shell/settings", "tobrelle-settings-probe.exe")


class SettingsProbe:
    """Runs the settings probe in a session and reads its answers."""

    def __init__(self, session):
        self.session = session
        self.dir = os.path.join(session.dir, "files")
        os.makedirs(self.dir, exist_ok=True)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def win(self, unix_path):
        """The Windows form of an ASCII path, as bytes."""
        return self.session.unix_to_windows(unix_path).encode("ascii")

    def run(self, *args):
        rc, out = self.session.run(probe_path(), [a if isinstance(a, str) else a.hex() for a in args], timeout=60)
        if rc != 0:
            raise AssertionError(f"settings probe {args} failed with {rc}: {out}")
        return [line.strip() for line in out.splitlines() if line.strip() and not line.startswith("ALSA")]

    def load(self, ini, lock=None):
        lines = self.run("load", self.win(ini).decode(), *([lock] if lock else []))
        values = dict(line.split("=", 1) for line in lines if "=" in line)
        return int(values["Source"]), int(values["RepeatTrack"]), bytes.fromhex(values["FilePath"])

    def save(self, ini, source, repeat, file_path):
        lines = self.run("save", self.win(ini).decode(), str(source), str(repeat), file_path)
        writes = []
        for line in lines:
            _, section, key, value, ok = line.split(" ")
            writes.append((bytes.fromhex(section), bytes.fromhex(key), bytes.fromhex(value), ok == "1"))
        return writes

    def read(self, ini, section, key):
        return bytes.fromhex(self.run("read", self.win(ini).decode(), section, key)[0])

    def exists(self, path, locked=False):
        return self.run("exists", path, *(["locked"] if locked else []))[0] == "1"


def write_ini(path, *lines):
    with open(path, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))


class SettingsOnOneSystem:
    """One session for the whole class: every case only runs the probe, which leaves nothing behind."""

    LOCALE = None
    CODE_PAGE = None

    @classmethod
    def session_env(cls):
        return {}

    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(f"settings-{cls.LOCALE}", locale=cls.LOCALE, sound=False, env=cls.session_env())
        cls.session.__enter__()
        cls.probe = SettingsProbe(cls.session)
        cls.tune = cls.probe.path("tune.mp3")
        with open(cls.tune, "wb") as f:
            f.write(b"ID3")
        os.makedirs(cls.probe.path("folder"), exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.ini = self.probe.path(f"{self.id().rsplit('.', 1)[-1]}.ini")
        if os.path.exists(self.ini):
            os.remove(self.ini)

    def test_the_system_has_the_expected_code_page(self):
        self.assertEqual(self.probe.run("acp"), [str(self.CODE_PAGE)])

    def test_a_save_writes_the_three_keys_in_code_page_932_and_reads_back(self):
        tune = self.probe.win(self.tune)
        writes = self.probe.save(self.ini, 2, 3, tune)
        # What the platform was given: all three keys, in order, in their stored form.
        self.assertEqual(writes, [(b"Section", SOURCE_KEY, b" 2", True), (b"Section", REPEAT_KEY, b" 3", True),
                                  (b"Section", FILE_KEY, tune, True)])
        with open(self.ini, "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[0], b"[Section]")
        # Wine drops the leading blank of a value; Windows keeps it. Either reads back the same.
        self.assertIn(lines[1], (SOURCE_KEY + b"= 2", SOURCE_KEY + b"=2"))
        self.assertIn(lines[2], (REPEAT_KEY + b"= 3", REPEAT_KEY + b"=3"))
        self.assertEqual(lines[3], FILE_KEY + b"=" + tune)
        self.assertEqual(self.probe.load(self.ini), (2, 3, tune))

    def test_a_negative_number_and_no_file_read_back(self):
        self.probe.save(self.ini, 1, -1, b"")
        with open(self.ini, "rb") as f:
            content = f.read()
        self.assertIn(b"\r\n" + REPEAT_KEY + b"=-1\r\n", content)
        self.assertIn(b"\r\n" + FILE_KEY + b"=\r\n", content)  # written empty, not removed
        self.assertEqual(self.probe.load(self.ini), (1, -1, b""))

    def test_numbers_are_rounded_down_and_must_fit_16_bits(self):
        cases = [(b"1.9", 1), (b"-0.5", -1), (b"70000", 0), (b"abc", 0), (b" 7 ", 7), (b"32767", 32767),
                 (b"-32768", -32768), (b"-32768.5", 0), (b"", 0)]
        for text, expected in cases:
            with self.subTest(text=text):
                write_ini(self.ini, b"[Section]", SOURCE_KEY + b"=" + text, REPEAT_KEY + b"=" + text)
                self.assertEqual(self.probe.load(self.ini), (expected, expected, b""))

    def test_no_file_an_empty_file_or_another_section_give_the_defaults(self):
        self.assertEqual(self.probe.load(self.ini), (0, 0, b""))
        write_ini(self.ini)
        self.assertEqual(self.probe.load(self.ini), (0, 0, b""))
        write_ini(self.ini, b"[Other]", SOURCE_KEY + b"=1", FILE_KEY + b"=" + self.probe.win(self.tune))
        self.assertEqual(self.probe.load(self.ini), (0, 0, b""))

    def test_a_music_file_that_cannot_be_opened_is_dropped(self):
        tune = self.probe.win(self.tune)
        missing = self.probe.win(self.probe.path("gone.mp3"))
        folder = self.probe.win(self.probe.path("folder"))
        cases = [
            (2, tune, (2, 0, tune)),
            (2, missing, (0, 0, b"")),                 # file music falls back to none
            (1, missing, (1, 0, b"")),                 # an audio CD stays
            (2, tune + b"\\", (2, 0, tune + b"\\")),   # tested without the "\", kept as read
            (2, folder, (0, 0, b"")),
            (2, folder + b"\\", (0, 0, b"")),
            (2, b"Z:\\no such drive\\<bad>|name.mp3", (0, 0, b"")),
        ]
        for source, path, expected in cases:
            with self.subTest(path=path):
                write_ini(self.ini, b"[Section]", SOURCE_KEY + b"=" + str(source).encode(), FILE_KEY + b"=" + path)
                self.assertEqual(self.probe.load(self.ini), expected)

    def test_a_file_another_program_holds_locked_counts_as_missing(self):
        tune = self.probe.win(self.tune)
        write_ini(self.ini, b"[Section]", SOURCE_KEY + b"=2", FILE_KEY + b"=" + tune)
        self.assertTrue(self.probe.exists(tune))
        self.assertFalse(self.probe.exists(tune, locked=True))
        self.assertEqual(self.probe.load(self.ini, lock=tune), (0, 0, b""))
        self.assertEqual(self.probe.load(self.ini), (2, 0, tune))

    def test_a_write_into_a_folder_that_cannot_be_written_is_reported_and_ends_the_save(self):
        folder = self.probe.path("read-only")
        os.makedirs(folder, exist_ok=True)
        ini = os.path.join(folder, "Tobrelle.ini")
        for existing in (None, [b"[Section]", SOURCE_KEY + b"= 1"]):
            with self.subTest(existing=existing):
                if os.path.exists(ini):
                    os.remove(ini)
                if existing:
                    write_ini(ini, *existing)
                undo = make_read_only(folder)
                try:
                    writes = self.probe.save(ini, 2, 3, self.probe.win(self.tune))
                finally:
                    undo()
                self.assertEqual(writes, [(b"Section", SOURCE_KEY, b" 2", False)], "the first failure ends it")
                if existing:
                    with open(ini, "rb") as f:
                        self.assertEqual(f.read(), b"".join(line + b"\r\n" for line in existing))
                else:
                    self.assertFalse(os.path.exists(ini))

    def test_a_long_value_arrives_cut_to_255_bytes(self):
        write_ini(self.ini, b"[Section]", b"ascii=" + b"a" * 300, FILE_KEY + b"=" + b"Z:\\" + b"b" * 300)
        self.assertEqual(self.probe.read(self.ini, b"Section", b"ascii"), b"a" * 255)
        self.assertEqual(self.probe.read(self.ini, b"Section", FILE_KEY), b"Z:\\" + b"b" * 252)


class SettingsOnAJapaneseSystem(SettingsOnOneSystem, unittest.TestCase):
    LOCALE = "ja"
    CODE_PAGE = 932

    @classmethod
    def session_env(cls):
        return {"LOCPATH": japanese_glibc_locale()}

    def test_a_long_japanese_value_is_cut_within_255_bytes(self):
        value = "表".encode("cp932") * 128  # 256 bytes
        write_ini(self.ini, b"[Section]", b"kanji=" + value)
        got = self.probe.read(self.ini, b"Section", b"kanji")
        # The platform may end the cut inside a two-byte character (Windows) or before it (Wine).
        self.assertIn(len(got), (254, 255))
        self.assertEqual(got, value[:len(got)])

    def test_a_name_whose_last_byte_is_5c_is_no_trailing_backslash(self):
        # "表" is 95 5C in code page 932: its second byte is the backslash's.
        with open(self.probe.path("表"), "wb") as f:
            f.write(b"RIFF")
        path = self.probe.win(self.probe.dir) + b"\\" + "表".encode("cp932")
        cases = [
            (path, (2, 0, path)),
            (path + b"\\", (2, 0, path + b"\\")),
            (path[:-1], (0, 0, b"")),  # the lead byte alone names nothing
        ]
        for written, expected in cases:
            with self.subTest(path=written):
                write_ini(self.ini, b"[Section]", SOURCE_KEY + b"=2", FILE_KEY + b"=" + written)
                self.assertEqual(self.probe.load(self.ini), expected)


class SettingsOnAnEnglishSystem(SettingsOnOneSystem, unittest.TestCase):
    LOCALE = "en"
    CODE_PAGE = 1252


class OneFileForBothSystems(WineTestCase):
    SESSION = dict(sound=False)
    OWN_SESSION = False

    def test_what_one_system_saves_the_other_reads(self):
        for writer, reader in (("ja", "en"), ("en", "ja")):
            with self.subTest(writer=writer, reader=reader):
                with self.make_session(f"settings-write-{writer}", locale=writer) as s:
                    probe = SettingsProbe(s)
                    ini = probe.path("Tobrelle.ini")
                    tune = probe.path("tune.wav")
                    with open(tune, "wb") as f:
                        f.write(b"RIFF")
                    probe.save(ini, 2, -7, probe.win(tune))
                    with open(ini, "rb") as f:
                        written = f.read()
                with self.make_session(f"settings-read-{reader}", locale=reader) as s:
                    self.assertEqual(SettingsProbe(s).load(ini), (2, -7, probe.win(tune)))
                self.assertIn(SOURCE_KEY + b"=", written)
                self.assertIn(REPEAT_KEY + b"=-7", written)


if __name__ == "__main__":
    unittest.main()
