#pragma once
// The moment between a saver window's creation (its cursor reference taken, its title and rendering set
// up) and its showing. The program as shipped does nothing there (before_window_shows.cpp); a test build
// of it links another definition that holds its first window there until the test lets it go on
// (tests/windows/held_window_show.cpp), so that a test can give input before the window shows without
// having to stop the program at the right moment from outside.

namespace tobrelle::visual {

void BeforeWindowShows();

}  // namespace tobrelle::visual
