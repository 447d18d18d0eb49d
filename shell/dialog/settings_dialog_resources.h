#pragma once
// Resource numbers of the settings dialog, shared by settings_dialog.rc and the code that loads them.
#include "common/program_names.h"

// The program's own icon (tools/icons/make_icons.py): 16 to 256 pixels in full colour, and 32 x 32 in 256
// colours.
#define IDI_TOBRELLE_SHELL TOBRELLE_SHELL_ICON
