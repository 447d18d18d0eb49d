#pragma once
// Resource numbers of the settings dialog, shared by settings_dialog.rc and the code that loads them.
#include "packaging/program_names.h"

// The program's own icon: 32 x 32 pixels, 256 colours (tools/icons/make_icons.py).
#define IDI_TOBRELLE_SHELL TOBRELLE_SHELL_ICON
