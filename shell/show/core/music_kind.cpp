/*
 * Picks the player from the path's text alone, without opening the file.
 */
#include "shell/show/core/music_kind.h"

namespace tobrelle::show {

namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

MusicKind MusicKindOf(std::string_view filePath) {
  // Guards the substr below: with fewer than three characters, size() - 3 would wrap round.
  if (filePath.size() < 3) return MusicKind::None;
  std::string_view tail = filePath.substr(filePath.size() - 3);
  char last[3] = {Upper(tail[0]), Upper(tail[1]), Upper(tail[2])};
  std::string_view kind(last, 3);
  if (kind == "WAV") return MusicKind::Wave;
  if (kind == "MP3") return MusicKind::Mp3;
  return MusicKind::None;
}

}  // namespace tobrelle::show
