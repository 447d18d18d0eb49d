/*
 * Reduces a monitor list to the areas that need a window, then matches those plans with the
 * existing windows by exact rectangle. The comparison answers in indices only, so both lists must
 * keep their order until the caller has acted on them.
 */
#include "visual/saver/core/monitor_layout.h"

#include <algorithm>

namespace tobrelle::visual {

std::vector<SaverWindowPlan> PlanSaverWindows(const std::vector<MonitorDescription>& monitors,
                                              ScreenRectangle primaryScreen) {
  // The primary monitor first (stable otherwise), so that its window is made and titled first.
  std::vector<MonitorDescription> ordered(monitors);
  std::stable_partition(ordered.begin(), ordered.end(), [](const MonitorDescription& m) { return m.primary; });

  std::vector<ScreenRectangle> areas;
  for (const MonitorDescription& monitor : ordered) {
    if (monitor.area.empty()) continue;
    // With 1920x1080 kept at (0, 0), an equal monitor or a 1280x720 one at the same corner is
    // dropped; one that overlaps only partly stays.
    const bool covered = std::any_of(areas.begin(), areas.end(),
                                     [&](const ScreenRectangle& kept) { return kept.Contains(monitor.area); });
    if (covered) continue;
    // A larger monitor listed after a mirror of a part of it takes over that mirror's place.
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [&](const ScreenRectangle& kept) { return monitor.area.Contains(kept); }),
                areas.end());
    areas.push_back(monitor.area);
  }
  if (areas.empty()) areas.push_back(primaryScreen);

  std::vector<SaverWindowPlan> plans;
  plans.reserve(areas.size());
  for (const ScreenRectangle& area : areas) plans.push_back(SaverWindowPlan{.area = area});
  // The fallback above guarantees an element for front(). The flag goes by position, so a list
  // that names no primary still gets exactly one.
  plans.front().primary = true;
  return plans;
}

LayoutChange CompareLayouts(const std::vector<ScreenRectangle>& current,
                            const std::vector<SaverWindowPlan>& wanted) {
  LayoutChange change;
  std::vector<bool> wantedCovered(wanted.size(), false);
  for (std::size_t i = 0; i < current.size(); ++i) {
    bool kept = false;
    for (std::size_t j = 0; j < wanted.size() && !kept; ++j) {
      // A plan is matched once at most: two current windows of the same area against one such plan
      // give one keep and one retire.
      if (!wantedCovered[j] && wanted[j].area == current[i]) {
        wantedCovered[j] = true;
        kept = true;
      }
    }
    (kept ? change.keep : change.retire).push_back(i);
  }
  for (std::size_t j = 0; j < wanted.size(); ++j) {
    if (!wantedCovered[j]) change.create.push_back(j);
  }
  return change;
}

}  // namespace tobrelle::visual
