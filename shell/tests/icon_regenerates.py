"""The shell's committed icon is exactly what the generator makes: nobody edited it by hand, and the tool still works."""
import os
import struct
import subprocess
import sys
import tempfile

root = sys.argv[1]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(root, "tools", "icons", "make_icons.py"), out], check=True)
    made = open(os.path.join(out, "tobrelle-shell.ico"), "rb").read()
committed = open(os.path.join(root, "shell", "tobrelle-shell.ico"), "rb").read()
if made != committed:
    sys.exit("shell/tobrelle-shell.ico differs from what tools/icons/make_icons.py makes")
# One 32 x 32 image of 256 colours (a colour count of 0 in the directory), 8 bits a pixel.
assert made[:6] == b"\0\0\1\0\1\0", made[:6]
assert made[6:10] == bytes([32, 32, 0, 0]), made[6:10]
assert struct.unpack("<HH", made[10:14]) == (1, 8), made[10:14]
bits, colours = struct.unpack("<H", made[22 + 14:22 + 16])[0], struct.unpack("<I", made[22 + 32:22 + 36])[0]
assert (bits, colours) == (8, 256), (bits, colours)
print("shell icon matches its generator")
