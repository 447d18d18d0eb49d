/*
 * Supplies an empty hook, so a window's creation runs straight on to its showing.
 */
#include "visual/saver/win32/before_window_shows.h"

namespace tobrelle::visual {

void BeforeWindowShows() {}

}  // namespace tobrelle::visual
