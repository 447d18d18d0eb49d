#pragma once
// The names by which Tobrelle's programs find each other across processes (window titles and classes one
// program looks for in another, the file one starts beside itself) and resource ids that a resource script
// and the code both give. Resource scripts include this file too, so the names are preprocessor strings;
// tests/wine/program_names.py mirrors them for the end-to-end tests, and a native test checks that the two
// agree.

// Tobrelle.dll's full-screen windows: made under the system's screen-saver class and title, then retitled.
// The shell's show mode runs for as long as a window of this title exists.
#define TOBRELLE_VISUAL_WINDOW_TITLE "Tesvarin_VC"
#define TOBRELLE_SAVER_WINDOW_CLASS "WindowsScreenSaverClass"
#define TOBRELLE_SAVER_TITLE_AT_CREATION "Screensaver"
// Show mode's hidden window; a later start of the shell that finds it shows nothing.
#define TOBRELLE_SHOW_WINDOW_TITLE "Tesvarin_Main"
// The settings dialog; a later start of the shell that finds its caption shows nothing either.
#define TOBRELLE_SETTINGS_DIALOG_CLASS "Tesvarin_P"
#define TOBRELLE_SETTINGS_DIALOG_CAPTION "<Tobrelle>"
// The skinned push button's window class.
#define TOBRELLE_COMMAND_CLASS "Tesvarin.Command"
// The visual program the shell starts from its own folder, and the shell's settings file.
#define TOBRELLE_VISUAL_PROGRAM_FILE "Tobrelle.dll"
#define TOBRELLE_SETTINGS_FILE "Tobrelle.ini"
// The programs' icons: the shell's (its dialog's too) and the one Tobrelle.dll's window class carries.
#define TOBRELLE_SHELL_ICON 7001
#define TOBRELLE_SAVER_ICON 7002

// A name as a UTF-16 literal, for the wide Windows calls.
#define TOBRELLE_WIDE_(text) L##text
#define TOBRELLE_WIDE(text) TOBRELLE_WIDE_(text)
