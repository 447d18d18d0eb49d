"""The committed icon is exactly what the generator makes: nobody edited it by hand, and the tool still works."""
import os
import subprocess
import sys
import tempfile

root = sys.argv[1]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(root, "tools", "icons", "make_icons.py"), out], check=True)
    made = open(os.path.join(out, "tobrelle-saver.ico"), "rb").read()
committed = open(os.path.join(root, "visual", "saver", "win32", "tobrelle-saver.ico"), "rb").read()
if made != committed:
    sys.exit("visual/saver/win32/tobrelle-saver.ico differs from what tools/icons/make_icons.py makes")
# One 32 x 32 image of 16 colours.
assert made[:6] == b"\0\0\1\0\1\0", made[:6]
assert made[6:10] == bytes([32, 32, 16, 0]), made[6:10]
print("icon matches its generator")
