"""The end-to-end harness under one name, for tests and benchmarks written against it before it was split
by role:

    bounds.py         (tests/harness) the bounds on waiting, stretched for a slow machine
    lifetime.py       (tests/harness) what a test starts ends with it, however it ends
    x_servers.py      (tests/harness) Xvfb, or Xorg's dummy driver for several monitors
    media.py          (tests/harness) screenshots, sound captures, test tones
    display_session.py (tests/harness) a session's X server, its programs, xdotool and pictures
    wine_session.py   the Wine session: its programs, windows, input and pictures
    win32.py          Win32 constants
    program_names.py  the names the programs look for across processes
    wine_test_case.py the TestCase base: a session per test, the programs in a folder, Tobrelle.ini
"""

from bounds import _factor_for, bound, slow_machine_factor, wait_until  # noqa: F401
from media import (ASOUND_NO_DEVICE, asound_capture, loud_seconds, make_tone, read_image,  # noqa: F401
                   read_wav_frames)
from wine_session import (LOCALES, WindowInfo, WineProcess, WineSession, dist_path, japanese_glibc_locale,  # noqa: F401
                          make_read_only, prefix_dir, prepare_standalone, probe_path, test_program, user_app_data,
                          win64_build_path, wine_environment, work_dir)
from wine_test_case import WineTestCase, settings_text, write_settings  # noqa: F401
from x_servers import XORG_DUMMY_CONFIG, XORG_DUMMY_OUTPUTS  # noqa: F401
