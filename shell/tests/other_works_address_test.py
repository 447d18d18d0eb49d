"""The build's address for "Other works" as shell/other_works_address.cmake takes it: a real page goes into the
shell's header as it is, none leaves the header empty (the shell then opens the read-me beside it), and an
address that is a placeholder or would break the string is refused at configure time."""

import os
import subprocess
import sys
import tempfile
import unittest

CMAKE = sys.argv.pop(1) if len(sys.argv) > 1 else "cmake"
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "other_works_address.cmake")


def configure(address):
    """(cmake's exit code, the header written or None, cmake's output)."""
    with tempfile.TemporaryDirectory() as scratch:
        header = os.path.join(scratch, "other_works_address.h")
        r = subprocess.run([CMAKE, f"-DADDRESS={address}", f"-DOUTPUT={header}", "-P", SCRIPT],
                           capture_output=True, text=True, timeout=60)
        text = open(header, encoding="utf-8").read() if os.path.exists(header) else None
        return r.returncode, text, r.stdout + r.stderr


class OtherWorksAddressTest(unittest.TestCase):
    def test_a_real_page_or_none_is_written_as_it_is(self):
        for address in ("", "https://tobrelle.jp/works/", "http://www.tobrelle.jp/?from=saver&lang=ja",
                        "https://notexample.com/", "mailto:works@tobrelle.jp"):
            with self.subTest(address=address):
                rc, header, out = configure(address)
                self.assertEqual(rc, 0, out)
                self.assertIn(f'kOtherWorksAddress[] = "{address}";', header)

    def test_placeholders_and_addresses_that_break_the_string_are_refused(self):
        for address, why in (
                ("https://www.example.com/tobrelle/", "placeholder"),
                ("http://EXAMPLE.org", "placeholder"),
                ("https://user@example.net:8080/", "placeholder"),
                ("https://saver.test/", "placeholder"),
                ("https://tobrelle.example/", "placeholder"),
                ("mailto:someone@example.com", "placeholder"),
                ('https://tobrelle.jp/"works', "not an http"),  # would end the C++ string
                ("https://tobrelle.jp/a\\b", "not an http"),
                ("https://tobrelle.jp/a b", "not an http"),
                ("tobrelle.jp", "not an http"),  # ShellExecute would look for a file of that name
                ("file:///C:/Windows/notepad.exe", "not an http")):
            with self.subTest(address=address):
                rc, header, out = configure(address)
                self.assertNotEqual(rc, 0)
                self.assertIsNone(header, "nothing written")
                self.assertIn(why, " ".join(out.split()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
