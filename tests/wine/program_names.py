"""The names by which Tobrelle's programs find each other across processes, and resource ids given in two
places: the end-to-end tests' copy of common/program_names.h (TOBRELLE_X there is X here). The native
test program_names (common/tests/program_names_test.py) checks that the two agree."""

VISUAL_WINDOW_TITLE = "Tesvarin_VC"
SAVER_WINDOW_CLASS = "WindowsScreenSaverClass"
SAVER_TITLE_AT_CREATION = "Screensaver"
SHOW_WINDOW_TITLE = "Tesvarin_Main"
SETTINGS_DIALOG_CLASS = "Tesvarin_P"
SETTINGS_DIALOG_CAPTION = "<Tobrelle>"
COMMAND_CLASS = "Tesvarin.Command"
VISUAL_PROGRAM_FILE = "Tobrelle.dll"
SETTINGS_FILE = "Tobrelle.ini"
SHELL_ICON = 7001
SAVER_ICON = 7002
