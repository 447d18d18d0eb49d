#pragma once
// Resource numbers of the settings dialog, shared by settings_dialog.rc and the code that loads them.

// The program's own icon: 32 x 32 pixels, 256 colours (tools/icons/make_icons.py).
#define IDI_TOBRELLE_SHELL 7001

// The address of the maker's web page, opened by the dialog's "その他の作品" button.
#define IDS_MAKER_WEB_PAGE 7101

// The message Set shows when the settings could be written nowhere; "%1" in it stands for the settings
// files that were tried, one to a line.
#define IDS_SETTINGS_NOT_SAVED 7102
