// tobrelle-wayland's manual page says of each look option what the look's table says, and gives the
// command lines the README gives for sway, KWin and swayidle, word for word.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "visual/linux_program/tests/look_manual_page.h"

namespace tobrelle::visual {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(WaylandManualPage, GivesEachRowOfTheLookItsEndsAndDefault) {
  ExpectManualPageGivesTheLook(std::string(TOBRELLE_WAYLAND_DIR) + "/tobrelle-wayland.6");
}

// The lines of the page's literal blocks (.nf ... .fi), as a reader sees them.
std::vector<std::string> PageCommands(const std::string& page) {
  std::vector<std::string> commands;
  std::istringstream lines(page);
  bool literal = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == ".nf" || line == ".fi") {
      literal = line == ".nf";
    } else if (literal) {
      line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
      line = std::regex_replace(line, std::regex(R"(\\\(aq)"), "'");
      commands.push_back(line);
    }
  }
  return commands;
}

TEST(WaylandManualPage, GivesTheReadmesCommandsForSwayKWinAndSwayidle) {
  const std::string readme = ReadFile(TOBRELLE_README);
  const std::size_t section = readme.find("## Wayland: `tobrelle-wayland`");
  ASSERT_NE(section, std::string::npos) << "the README was read";
  const std::string wayland = readme.substr(section, readme.find("\n## ", section + 1) - section);
  // The README's commands that run it: its indented code lines but the package's install line, and the one
  // it gives inline for a terminal.
  std::vector<std::string> commands;
  const std::regex code(R"((?:^|\n) {4,}(\S[^\n]*))");
  for (auto it = std::sregex_iterator(wayland.begin(), wayland.end(), code); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].str().rfind("sudo apt ", 0) != 0) commands.push_back((*it)[1].str());
  }
  commands.push_back("tobrelle-wayland --idle 300 &");
  ASSERT_EQ(commands.size(), 3u) << "the sway line, the swayidle line and KWin's";
  EXPECT_NE(wayland.find("`" + commands.back() + "`"), std::string::npos) << "the README's KWin line";
  EXPECT_NE(commands[1].find("swayidle -w "), std::string::npos) << commands[1];

  const std::vector<std::string> page = PageCommands(ReadFile(std::string(TOBRELLE_WAYLAND_DIR) + "/tobrelle-wayland.6"));
  for (const std::string& command : commands) {
    EXPECT_NE(std::find(page.begin(), page.end(), command), page.end()) << command;
  }
}

}  // namespace
}  // namespace tobrelle::visual
