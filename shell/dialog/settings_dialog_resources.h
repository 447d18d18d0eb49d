#pragma once
// Resource numbers of the settings dialog, shared by settings_dialog.rc and the code that loads them.
#include "common/program_names.h"

// The program's own icon: 32 x 32 pixels, 256 colours (tools/icons/make_icons.py).
#define IDI_TOBRELLE_SHELL TOBRELLE_SHELL_ICON

// The address of the maker's web page, opened by the dialog's "その他の作品" button.
#define IDS_MAKER_WEB_PAGE 7101
