/*
 * Maps a path to a player by its ending alone, without opening the file.
 */
#include "shell/show/core/music_kind.h"

#include "common/text/plain_text.h"

namespace tobrelle::show {

MusicKind MusicKindOf(std::string_view filePath) {
  // With fewer than three characters, size() - 3 would wrap around and substr would throw.
  if (filePath.size() < 3) return MusicKind::None;
  const std::string_view kind = filePath.substr(filePath.size() - 3);
  if (common::SameIgnoringAsciiCase(kind, "WAV")) return MusicKind::Wave;
  if (common::SameIgnoringAsciiCase(kind, "MP3")) return MusicKind::Mp3;
  return MusicKind::None;
}

}  // namespace tobrelle::show
