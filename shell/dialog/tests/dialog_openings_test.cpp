// Where the file chooser opens, and what Other works opens.
#include <gtest/gtest.h>

#include "shell/dialog/core/file_chooser_start.h"
#include "shell/dialog/core/other_works_target.h"

namespace tobrelle::dialog {
namespace {

TEST(ChooserStartFolder, IsTheCurrentFilesFolder) {
  struct Case {
    const wchar_t* file;
    std::optional<std::wstring> folder;  // none: the user's Music folder
  } const cases[] = {
      {L"C:\\Music\\tune.mp3", L"C:\\Music"},
      {L"Z:\\tmp\\曲\\表.wav", L"Z:\\tmp\\曲"},
      // A file at a drive's root: "C:" alone would be the drive's current folder.
      {L"C:\\tune.mp3", L"C:\\"},
      {L"\\\\server\\share\\tune.mp3", L"\\\\server\\share"},
      // Nothing chosen, or a name without a folder, as a hand-edited settings file may hold.
      {L"", std::nullopt},
      {L"tune.mp3", std::nullopt},
      {L"\\tune.mp3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooserStartFolder(c.file), c.folder) << c.file;
}

TEST(OtherWorksTarget, IsTheBuildsAddressOrTheReadMeBesideTheShell) {
  struct Case {
    const char* address;
    const char* folder;
    const char* target;
  } const cases[] = {
      {"https://tobrelle.test/works/", "C:\\Programs\\Tobrelle", "https://tobrelle.test/works/"},
      {"", "C:\\Programs\\Tobrelle", "C:\\Programs\\Tobrelle\\ReadMe.txt"},
      {"", "C:\\ｽｸﾘｰﾝｾｰﾊﾞｰ", "C:\\ｽｸﾘｰﾝｾｰﾊﾞｰ\\ReadMe.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(OtherWorksTarget(c.address, c.folder), c.target) << c.address;
}

}  // namespace
}  // namespace tobrelle::dialog
