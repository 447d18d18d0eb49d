// tobrelle-wayland's manual page says of each look option what the look's table says.

#include <gtest/gtest.h>

#include <string>

#include "visual/linux_program/tests/look_manual_page.h"

namespace tobrelle::visual {
namespace {

TEST(WaylandManualPage, GivesEachRowOfTheLookItsEndsAndDefault) {
  ExpectManualPageGivesTheLook(std::string(TOBRELLE_WAYLAND_DIR) + "/tobrelle-wayland.6");
}

}  // namespace
}  // namespace tobrelle::visual
