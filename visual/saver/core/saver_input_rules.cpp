#include "visual/saver/core/saver_input_rules.h"

#include <cstdlib>

namespace tobrelle::visual {

namespace {
constexpr std::uintptr_t kScNextWindow = 0xF040;
constexpr std::uintptr_t kScPrevWindow = 0xF050;
constexpr std::uintptr_t kScScreenSave = 0xF140;
}  // namespace

bool SaverInputRules::OnMouseMove(CursorPoint cursor) {
  if (firstMoveSeen_) {
    closeArmed_ = true;
  } else {
    firstMoveSeen_ = true;
  }
  // 64-bit sums: positions far off any screen cannot overflow the distance.
  long long distance = std::llabs(static_cast<long long>(referenceCursor_.x) - cursor.x) +
                       std::llabs(static_cast<long long>(referenceCursor_.y) - cursor.y);
  if (distance > kMouseMoveThreshold) return true;  // the reference stays where it was
  referenceCursor_ = cursor;
  return false;
}

bool SaverInputRules::SwallowsSystemCommand(std::uintptr_t command) {
  return command == kScNextWindow || command == kScPrevWindow || command == kScScreenSave;
}

}  // namespace tobrelle::visual
