#include "common/settings/core/module_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tobrelle::common {
namespace {

// GetModuleFileName's answer for a path: it fits with its NUL, or is cut to the buffer and the call
// returns the buffer's size (terminated since Vista, not on XP).
struct ModuleFileName {
  explicit ModuleFileName(std::string p, bool terminates = true) : path(std::move(p)), terminatesWhenCut(terminates) {}

  std::string path;
  bool terminatesWhenCut;
  bool fails = false;
  std::vector<std::uint32_t> sizesAsked;

  std::uint32_t operator()(char* buffer, std::uint32_t size) {
    sizesAsked.push_back(size);
    if (fails) return 0;
    if (path.size() < size) {
      std::memcpy(buffer, path.c_str(), path.size() + 1);
      return static_cast<std::uint32_t>(path.size());
    }
    std::memcpy(buffer, path.data(), size);
    if (terminatesWhenCut) buffer[size - 1] = '\0';
    return size;
  }
};

std::string PathOfLength(std::size_t length) {
  std::string path = "C:\\";
  while (path.size() + 13 < length) path += "abcdefghijk\\";
  path.resize(length - 13, 'x');
  return path + "\\Tobrelle.scr";
}

TEST(ReadWholePath, AsksAgainWithMoreRoomUntilThePathFits) {
  struct Case {
    std::size_t length;
    bool terminatesWhenCut;
    std::vector<std::uint32_t> sizes;
  } const cases[] = {
      {40, true, {260}},
      {259, true, {260}},                 // the longest that fits MAX_PATH with its NUL
      {260, true, {260, 520}},            // fills MAX_PATH: cut, so asked again
      {260, false, {260, 520}},           // ... also where the cut is not terminated
      {1000, true, {260, 520, 1040}},
      {32767, true, {260, 520, 1040, 2080, 4160, 8320, 16640, 32768}},  // the system's longest path
  };
  for (const Case& c : cases) {
    ModuleFileName call{PathOfLength(c.length), c.terminatesWhenCut};
    const auto path = ReadWholePath<char>(std::ref(call));
    ASSERT_TRUE(path.has_value()) << c.length;
    EXPECT_EQ(*path, call.path) << c.length;
    EXPECT_EQ(call.sizesAsked, c.sizes) << c.length;
  }
}

TEST(ReadWholePath, APathThatCannotBeReadIsNone) {
  ModuleFileName failing{"C:\\saver\\Tobrelle.scr"};
  failing.fails = true;
  EXPECT_EQ(ReadWholePath<char>(std::ref(failing)), std::nullopt);
  ModuleFileName endless{PathOfLength(40000)};  // longer than any path the system has
  EXPECT_EQ(ReadWholePath<char>(std::ref(endless)), std::nullopt);
  EXPECT_EQ(endless.sizesAsked.back(), 32768u);
}

TEST(FolderOfPath, EverythingBeforeTheLastBackslash) {
  EXPECT_EQ(FolderOfPath<char>("C:\\Program Files\\Tobrelle\\Tobrelle.scr"), "C:\\Program Files\\Tobrelle");
  EXPECT_EQ(FolderOfPath<char>("\\\\server\\share\\Tobrelle.scr"), "\\\\server\\share");
  EXPECT_EQ(FolderOfPath<char>("C:\\Tobrelle.scr"), "C:");
  EXPECT_EQ(FolderOfPath<char>("Tobrelle.scr"), std::nullopt);
  EXPECT_EQ(FolderOfPath<char>(""), std::nullopt);
  EXPECT_EQ(FolderOfPath<wchar_t>(L"C:\\表\\表.scr"), L"C:\\表");
}

}  // namespace
}  // namespace tobrelle::common
