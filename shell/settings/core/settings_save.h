#pragma once
// Saving the music and the look together, whole or not at all, into the place the next start reads
// (common/settings/core/settings_places.h decides which places there are and which one is read).

#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_places.h"
#include "shell/settings/core/music_settings.h"

namespace tobrelle::shell {

struct SettingsSave {
  bool saved = false;
  std::string file;                // where the settings now are, when saved
  std::vector<std::string> tried;  // every file a save was tried in, in order, the one that took included
};

// How a save into one file ended.
enum class SaveEnd {
  Saved,
  NoCopyMade,  // the folder took no new file: it cannot be written (or its disk is full)
  NotSaved,    // any other step failed: the file held open, unreadable, or a folder in its place
};

// Saves the music and the look into `file` whole or not at all. The file's new text is made whole in
// memory first: its bytes with the three music keys and then the look's written in as the platform's
// writer writes them (common::WithIniValue), so that the file's bytes afterwards are those a save into
// the file itself leaves. That text is written beside the file as a copy of this save's own name
// (common::SaveCopyOf) in one call, flushed to the disk and read back: only when every byte came back does
// the copy take the file's place, in one rename, so that at every moment the file is the old one or the
// new one, whole, and two saves at once each put a whole copy in place. Any step that fails leaves the
// file as it was and this save's copy removed; a file that is there but cannot be read now is not saved
// over. Where there is no file, the newest copy this version would have written whole of a save long over
// (common::NewestWholeCopy: a save cut short just before its rename) first takes the file's place. After
// the save, the copies of saves long over and the old files an earlier version's replacing left aside are
// removed.
SaveEnd SaveSettingsWhole(const MusicSettings& settings, const common::LookSettings& look, const std::string& file,
                          common::SettingsFolders& folders);

// Saves the music and the look together into the file that the next start reads: the per-user file once it
// (or its whole copy) is there; otherwise beside the shell, and where that folder takes no new file
// (SaveEnd::NoCopyMade), into the per-user file, making its folder. Any other failure beside the shell is
// reported as it is: the settings stay where they are kept. A place counts as written only when its copy came back whole from the disk and took the file's
// place; a place that fails keeps its file as it was (SaveSettingsWhole).
SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::SettingsFolders& folders);

}  // namespace tobrelle::shell
