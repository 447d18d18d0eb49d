"""The resources of the built programs, read back out of the PE files with wrestool (icoutils), for both
architectures, and the zips `make dist` packs them into."""

import os
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
import zipfile

from pe_imports import empty_delay_slots, imported_dlls

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import make_packages  # noqa: E402 (packaging/, beside this folder)

DIST = os.environ.get("TOBRELLE_DIST_DIR")
VERSION = os.environ.get("TOBRELLE_VERSION")

# Each architecture's folder under dist/ and the PE machine type its programs must carry.
ARCHITECTURES = [
    ("win64", "", 0x8664),  # IMAGE_FILE_MACHINE_AMD64
    ("win32", "win32", 0x014C),  # IMAGE_FILE_MACHINE_I386
]

RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 6, 14, 16, 24
# The full-colour sizes of both programs' icons: Explorer's views at 100 % to 200 % display scale.
TRUE_COLOUR_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
# The supportedOS ids from Vista to Windows 10/11, as Microsoft publishes them.
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
}


def resource(path, kind, name):
    r = subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", path],
                       capture_output=True, timeout=60)
    if r.returncode != 0 or not r.stdout:
        raise AssertionError(f"{path} has no resource type {kind} name {name}: {r.stderr.decode()}")
    return r.stdout


def resource_names(path):
    """(type, name) of every resource of a program whose type and name are numbers."""
    r = subprocess.run(["wrestool", "-l", path], capture_output=True, text=True, timeout=60, check=True)
    return [(int(kind), int(name)) for kind, name in re.findall(r"--type=(\d+) --name=(\d+)", r.stdout)]


def machine(path):
    with open(path, "rb") as f:
        data = f.read(4096)
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise AssertionError(f"{path} is not a PE file")
    return struct.unpack_from("<H", data, pe + 4)[0]


def _utf16z(data, pos):
    end = pos
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def _align4(pos):
    return (pos + 3) & ~3


def version_nodes(data, pos=0, end=None):
    """The VS_VERSIONINFO tree as (key, type, value bytes, children) nodes."""
    end = len(data) if end is None else end
    nodes = []
    while pos + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", data, pos)
        if length == 0:
            break
        key, p = _utf16z(data, pos + 6)
        p = _align4(p)
        value_bytes = value_length * 2 if kind == 1 else value_length
        value = data[p:p + value_bytes]
        children = version_nodes(data, _align4(p + value_bytes), pos + length)
        nodes.append((key, kind, value, children))
        pos = _align4(pos + length)
    return nodes


def version_info(path):
    """(file version, product version, {string name: value}) of a program's version resource."""
    (root,) = version_nodes(resource(path, RT_VERSION, 1))
    key, _, fixed, children = root
    assert key == "VS_VERSION_INFO", key
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD, hex(signature)

    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    strings = {}
    for child_key, _, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, _, entries in tables:
                for name, _, value, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings


def string_resource(path, number):
    """String `number` of a program's string table (block number // 16 + 1, 16 counted strings each)."""
    block = resource(path, RT_STRING, number // 16 + 1)
    pos = 0
    for index in range(16):
        (length,) = struct.unpack_from("<H", block, pos)
        text = block[pos + 2:pos + 2 + 2 * length].decode("utf-16-le")
        if index == number % 16:
            return text
        pos += 2 + 2 * length
    raise AssertionError("unreachable")


def icon_group(path, name):
    """(width, height, colour count, bit count, icon resource number) of each image of an icon group."""
    data = resource(path, RT_GROUP_ICON, name)
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1, kind
    images = []
    for i in range(count):
        width, height, colours, _, _, bits, _, number = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        images.append((width or 256, height or 256, colours, bits, number))
    return images


def program_paths():
    if not DIST or not VERSION:
        raise unittest.SkipTest("TOBRELLE_DIST_DIR and TOBRELLE_VERSION come from ctest")
    for name, folder, pe_machine in ARCHITECTURES:
        shell = os.path.join(DIST, folder, "Tobrelle.scr")
        visual = os.path.join(DIST, folder, "Tobrelle.dll")
        yield name, pe_machine, shell, visual


class ProgramResources(unittest.TestCase):
    def test_both_programs_are_built_for_their_architecture(self):
        for name, pe_machine, shell, visual in program_paths():
            for path in (shell, visual):
                with self.subTest(path=path):
                    self.assertEqual(machine(path), pe_machine, f"{name}: {path}")

    def test_version_resource_carries_the_project_version_and_names(self):
        expected_descriptions = {"Tobrelle.scr": "Tobrelle screen saver", "Tobrelle.dll": "Tobrelle visual program"}
        for name, _, shell, visual in program_paths():
            for path in (shell, visual):
                with self.subTest(path=path):
                    file_version, product_version, strings = version_info(path)
                    self.assertEqual(file_version, VERSION + ".0")
                    self.assertEqual(product_version, VERSION + ".0")
                    self.assertEqual(strings.get("FileVersion"), VERSION)
                    self.assertEqual(strings.get("ProductVersion"), VERSION)
                    self.assertEqual(strings.get("CompanyName"), "Tobrelle")
                    self.assertEqual(strings.get("ProductName"), "Tobrelle")
                    base = os.path.basename(path)
                    self.assertEqual(strings.get("OriginalFilename"), base)
                    self.assertEqual(strings.get("FileDescription"), expected_descriptions[base])

    def test_shell_string_1_is_the_name_the_screen_saver_list_shows(self):
        for _, _, shell, _ in program_paths():
            with self.subTest(path=shell):
                self.assertEqual(string_resource(shell, 1), "Tobrelle")

    def test_each_program_icon_holds_the_full_colour_sizes_and_its_few_colour_image(self):
        # (icon group, the few-colour 32 x 32 image's colour count byte and bits): 256 colours count as 0.
        few_colours = {"Tobrelle.scr": (7001, 0, 8), "Tobrelle.dll": (7002, 16, 4)}
        for _, _, shell, visual in program_paths():
            for path in (shell, visual):
                group, colours, bits = few_colours[os.path.basename(path)]
                with self.subTest(path=path):
                    entries = icon_group(path, group)
                    self.assertEqual([entry[:4] for entry in entries],
                                     [(32, 32, colours, bits)] + [(s, s, 0, 32) for s in TRUE_COLOUR_SIZES])
                    for width, _, _, bits_a_pixel, number in entries:
                        image = resource(path, RT_ICON, number)
                        if width == 256:
                            self.assertEqual(image[:8], b"\x89PNG\r\n\x1a\n", "the 256-pixel image is a PNG")
                            self.assertEqual(struct.unpack_from(">IIBB", image, 16), (256, 256, 8, 6), "RGBA")
                        else:
                            size, w, h, _, bits_read = struct.unpack_from("<IiiHH", image, 0)
                            self.assertEqual((size, w, h, bits_read), (40, width, 2 * width, bits_a_pixel))
                            if bits_a_pixel == 32:
                                alpha = image[40 + 3:40 + 4 * width * width:4]
                                self.assertEqual((min(alpha), max(alpha)), (0, 255), "corners see through")

    def test_manifest_is_dpi_aware_common_controls_6_as_invoker_on_every_windows_since_vista(self):
        for _, _, shell, visual in program_paths():
            for path in (shell, visual):
                with self.subTest(path=path):
                    root = ET.fromstring(resource(path, RT_MANIFEST, 1))
                    self.assertEqual(root.tag, f"{{{ASM_V1}}}assembly")
                    identity = root.find(f"{{{ASM_V1}}}assemblyIdentity")
                    self.assertEqual(identity.get("version"), VERSION + ".0")

                    settings = root.find(f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings")
                    self.assertIsNotNone(settings, "no windowsSettings")
                    self.assertEqual(settings.findtext(f"{{{SETTINGS_2005}}}dpiAware", "").strip(), "true/PM")
                    # Windows 10 1607 takes the first value it knows: PerMonitor there, PerMonitorV2 from 1703.
                    awareness = settings.findtext(f"{{{SETTINGS_2016}}}dpiAwareness", "")
                    self.assertEqual([a.strip() for a in awareness.split(",")], ["PerMonitorV2", "PerMonitor"])

                    dependencies = [d.get("name") + " " + d.get("version") for d in root.iter(f"{{{ASM_V1}}}assemblyIdentity")
                                    if d is not identity]
                    self.assertIn("Microsoft.Windows.Common-Controls 6.0.0.0", dependencies)

                    levels = [e.get("level") for e in root.iter(f"{{{ASM_V3}}}requestedExecutionLevel")]
                    self.assertEqual(levels, ["asInvoker"])

                    supported = {e.get("Id").lower() for e in root.iter(f"{{{COMPATIBILITY}}}supportedOS")}
                    self.assertEqual(supported, SUPPORTED_OS)


# The KnownDLLs of every Windows from Vista to 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\
# KnownDLLs): the loader takes these from the system folder whatever lies beside a program. msvcrt and
# ole32 are known since Vista; comdlg32 and shell32 on every version.
KNOWN_DLLS = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll",
              "msvcrt.dll", "normaliz.dll", "ole32.dll", "oleaut32.dll", "rpcrt4.dll", "setupapi.dll",
              "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll"}


# Bound by the manifest's dependency on Common Controls 6 (checked above): the loader takes comctl32.dll
# from that assembly in the system's component store, and a copy beside the program is never searched for
# (nor honoured through a .local file, which a program with a manifest ignores). Loading it by its path in
# the system folder instead would give the older version 5 that lives there.
ASSEMBLY_BOUND_DLLS = {"comctl32.dll"}


class ProgramImports(unittest.TestCase):
    def test_every_dll_beyond_the_known_dlls_is_delay_loaded(self):
        # What each program uses beyond the KnownDLLs: these are loaded from the system folder by full
        # path at their first call; a static import of them would be looked for beside the program first.
        expected = {"Tobrelle.scr": {"opengl32.dll", "glu32.dll", "winmm.dll", "msimg32.dll", "oleacc.dll"},
                    "Tobrelle.dll": {"opengl32.dll", "glu32.dll", "winmm.dll", "wtsapi32.dll"}}
        for _, _, shell, visual in program_paths():
            for path in (shell, visual):
                with self.subTest(path=path):
                    imports, delayed = imported_dlls(path)
                    self.assertLessEqual(set(imports), KNOWN_DLLS | ASSEMBLY_BOUND_DLLS,
                                         "statically imported beyond the KnownDLLs")
                    self.assertEqual(set(delayed), expected[os.path.basename(path)])
                    # Each slot starts out at its DLL's loading thunk (the 32-bit linker once left them 0).
                    self.assertEqual(empty_delay_slots(path), [])


# The documentation domains (RFC 2606 and 6761), which no real page lives at.
PLACEHOLDER_HOSTS = ("example.com", "example.net", "example.org")


def shipped_files():
    """(name, bytes) of every file `make dist` ships: the programs and read-mes of both architectures as they
    lie in dist/, and every member of the zips."""
    for name, folder, _ in ARCHITECTURES:
        for file in ("Tobrelle.scr", "Tobrelle.dll", "ReadMe.txt"):
            path = os.path.join(DIST, folder, file)
            with open(path, "rb") as f:
                yield path, f.read()
        with zipfile.ZipFile(os.path.join(DIST, f"Tobrelle-{VERSION}-{name}.zip")) as z:
            for member in z.namelist():
                yield f"{name}.zip:{member}", z.read(member)


def placeholder_hosts_in(data):
    """The placeholder hosts `data` names, in ASCII or in UTF-16 (string resources), in any case."""
    lowered = data.lower()
    return [host for host in PLACEHOLDER_HOSTS
            if host.encode("ascii") in lowered or host.encode("utf-16-le") in lowered]


class Packages(unittest.TestCase):
    def test_no_shipped_file_names_a_placeholder_address(self):
        list(program_paths())  # skips outside ctest
        self.assertEqual(placeholder_hosts_in("Https://WWW.Example.COM/x".encode("utf-16-le")), ["example.com"])
        files = list(shipped_files())
        self.assertEqual(len(files), 2 * 3 + 2 * 4)
        for path, data in files:
            with self.subTest(path=path):
                self.assertEqual(placeholder_hosts_in(data), [])


    def test_each_zip_holds_its_architectures_pair_and_a_read_me(self):
        for name, _, shell, visual in program_paths():
            with self.subTest(zip=name):
                path = os.path.join(DIST, f"Tobrelle-{VERSION}-{name}.zip")
                with zipfile.ZipFile(path) as z:
                    self.assertEqual(sorted(z.namelist()),
                                     ["Tobrelle/LICENSE.txt", "Tobrelle/ReadMe.txt", "Tobrelle/Tobrelle.dll",
                                      "Tobrelle/Tobrelle.scr"])
                    license_text = z.read("Tobrelle/LICENSE.txt").decode("utf-8")
                    for program in (shell, visual):
                        with open(program, "rb") as f:
                            self.assertEqual(z.read("Tobrelle/" + os.path.basename(program)), f.read(), program)
                    read_me = z.read("Tobrelle/ReadMe.txt").decode("utf-8-sig")
                self.assertIn(f"Tobrelle {VERSION}", read_me)
                self.assertIn("side by side", read_me)
                self.assertNotRegex(read_me, "@[A-Z_]+@", "a placeholder was left unfilled")
                self.assertLess(read_me.index("Other works\r\n"), read_me.index("Installing\r\n"), "Other works first")
                self.assertNotIn("\n", read_me.replace("\r\n", ""), "lines must end in CRLF for Notepad")
                with open(os.path.join(os.path.dirname(__file__), "..", "..", "LICENSE"), encoding="utf-8") as f:
                    self.assertEqual(license_text, f.read().replace("\n", "\r\n"))
                self.assertIn("Copyright 2026 the Tobrelle developers", license_text)

    def test_installer_is_a_windows_program_with_the_version(self):
        if not DIST or not VERSION:
            raise unittest.SkipTest("run through ctest")
        path = os.path.join(DIST, f"Tobrelle-{VERSION}-setup.exe")
        self.assertEqual(machine(path), 0x014C)  # NSIS installers are 32-bit and run on both
        _, product_version, strings = version_info(path)
        self.assertEqual(product_version, VERSION + ".0")
        self.assertEqual(strings.get("ProductName"), "Tobrelle")
        # Its icon (and the uninstaller's, which it writes from the same) is the shell's, image for image.
        (installer_group,) = [name for kind, name in resource_names(path) if kind == RT_GROUP_ICON]
        shell_images = {resource(os.path.join(DIST, "Tobrelle.scr"), RT_ICON, entry[4])
                        for entry in icon_group(os.path.join(DIST, "Tobrelle.scr"), 7001)}
        installer_images = {resource(path, RT_ICON, entry[4]) for entry in icon_group(path, installer_group)}
        self.assertEqual(installer_images, shell_images)


def sections(text):
    """The read-me's sections in order, as (heading, body): a heading is the line above a line of dashes."""
    lines = text.split("\r\n")
    starts = [i - 1 for i in range(1, len(lines)) if lines[i] and set(lines[i]) <= {"-", "="}]
    return [(lines[start], "\n".join(lines[start + 2:end])) for start, end in zip(starts, starts[1:] + [len(lines)])]


class ReadMe(unittest.TestCase):
    """The read-me that the settings dialog's Other works opens where the build names no web page."""

    ADDRESS = "https://works.tobrelle.test/"  # a name reserved for tests: no read-me that ships holds it

    def read_me(self, address=""):
        return make_packages.read_me("1.2.3", "x64", "64-bit (x64)", address).decode("utf-8-sig")

    def test_it_opens_with_what_the_button_asks_in_both_languages(self):
        found = sections(self.read_me())
        headings = [heading for heading, _ in found]
        self.assertEqual(headings[:2], ["Tobrelle 1.2.3 (x64)", "Other works"])
        self.assertLess(headings.index("その他の作品"), headings.index("インストール"))
        for heading, words in (("Other works", ("Windows", "Linux", "Tobrelle.scr", "Tobrelle.dll", "tobrelle,",
                                                "tobrelle-wayland", "version 1.2.3", "MIT License", "LICENSE.txt")),
                               ("その他の作品", ("Windows", "Linux", "Tobrelle.scr", "Tobrelle.dll", "tobrelle ",
                                            "tobrelle-wayland", "バージョンは 1.2.3", "MIT License", "LICENSE.txt"))):
            body = dict(found)[heading]
            for word in words:
                self.assertIn(word, body, heading)

    def test_it_names_the_address_only_where_the_build_has_one(self):
        without = self.read_me()
        self.assertNotIn("http", without)
        self.assertNotIn("@", without, "no placeholder, no address")
        with_address = dict(sections(self.read_me(self.ADDRESS)))
        self.assertIn(self.ADDRESS, with_address["Other works"])
        self.assertIn(self.ADDRESS, with_address["その他の作品"])
        self.assertNotRegex("".join(with_address.values()), "@[A-Z_]+@")

    def test_it_says_where_the_settings_are_kept(self):
        # Beside the shell, or in the user's own folder where that cannot be written: never lost.
        found = dict(sections(self.read_me()))
        for heading in ("Installing", "インストール"):
            self.assertIn("%APPDATA%\\Tobrelle\\Tobrelle.ini", found[heading], heading)
            self.assertIn("System32", found[heading], heading)


if __name__ == "__main__":
    unittest.main(verbosity=2)
