/*
 * Rates pixel formats as single numbers and keeps a running maximum, so one pass settles the
 * choice. SelectPixelFormat feeds a device's formats through PixelFormatRanking, and
 * FindBestPixelFormat does the same for a ready list. Both number formats from 1, which leaves 0
 * free to mean that none passed.
 */
#include "visual/wgl/pixel_format_score.h"

namespace tobrelle::visual {

std::optional<int> ScorePixelFormat(const PixelFormatDescription& format) {
  constexpr std::uint32_t kRequired = kPfdSupportOpenGl | kPfdDrawToWindow | kPfdDoubleBuffer;
  if ((format.flags & kRequired) != kRequired || format.pixelType != kPfdTypeRgba) {
    return std::nullopt;
  }
  const int colorBits = format.colorBits;
  int score = colorBits + 2 * format.depthBits;
  // Integer division truncates toward zero: -4 for 24 bits, -8 for 32, 0 for 17.
  if (colorBits > 16) score += (16 - colorBits) / 2;
  // Colour and depth are bytes, so they add at most 255 - 119 + 510 = 646, too little to lift a
  // format over a 1000-point class step.
  if ((format.flags & kPfdGenericFormat) == 0) {
    score += 2000;
  } else if ((format.flags & kPfdGenericAccelerated) != 0) {
    score += 1000;
  }
  return score;
}

void PixelFormatRanking::Consider(int index, const PixelFormatDescription& format) {
  const std::optional<int> score = ScorePixelFormat(format);
  // The strict comparison keeps the earlier of two equals, and the starting 0 shuts out a zero
  // score.
  if (score && *score > bestScore_) {
    bestScore_ = *score;
    bestIndex_ = index;
  }
}

int FindBestPixelFormat(std::span<const PixelFormatDescription> formats) {
  PixelFormatRanking ranking;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    ranking.Consider(static_cast<int>(i) + 1, formats[i]);
  }
  return ranking.BestIndex();
}

PixelFormatDescription FallbackPixelFormat() {
  PixelFormatDescription wanted;
  wanted.flags = kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer;
  wanted.pixelType = kPfdTypeRgba;
  wanted.colorBits = 24;
  wanted.depthBits = 24;
  return wanted;
}

void SelectPixelFormat(PixelFormatDevice& device) {
  PixelFormatRanking ranking;
  PixelFormatDescription format;
  for (int index = 1; device.DescribePixelFormat(index, format) != 0; ++index) {
    ranking.Consider(index, format);
  }
  if (ranking.BestIndex() != 0) {
    // The loop has overwritten format with later entries, so the winner's fields must be fetched
    // again before they are set.
    device.DescribePixelFormat(ranking.BestIndex(), format);
    device.SetPixelFormat(ranking.BestIndex(), format);
    return;
  }
  const PixelFormatDescription wanted = FallbackPixelFormat();
  device.SetPixelFormat(device.ChoosePixelFormat(wanted), wanted);
}

}  // namespace tobrelle::visual
