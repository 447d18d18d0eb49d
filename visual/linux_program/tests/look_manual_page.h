#pragma once
// The check each Linux program's manual page is held to: it says of each look option what the look's
// table says (its synopsis entry, its entry with its ends and its default, and its place in the line on
// values out of range). No page is made from the table, so a row changed or added without its page
// fails here.

#include <string>

namespace tobrelle::visual {

// GoogleTest failures for every row the page at `path` misses or misstates.
void ExpectManualPageGivesTheLook(const std::string& path);

}  // namespace tobrelle::visual
