#pragma once
// Which player a music file gets: decided by the last three characters of its path, upper-cased,
// with no dot required before them ("loop.WAV", "songMp3").

#include <string_view>

namespace tobrelle::show {

enum class MusicKind { None, Wave, Mp3 };

// The path is in the system's ANSI code page; the three characters compared are single-byte ones.
MusicKind MusicKindOf(std::string_view filePath);

}  // namespace tobrelle::show
