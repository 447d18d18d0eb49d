#pragma once
// The seat's tablets, where the compositor offers them (zwp_tablet_manager_v2): a pen's tip put down, a
// pen's button or a pad's button pressed is reported as the seat's other input is, to the saver's input
// rules. The tablets, their tools and their pads are followed as they come and go.

#include <wayland-client.h>

#include <functional>
#include <vector>

#include "visual/wayland/core/cover_rules.h"

struct zwp_tablet_manager_v2;
struct zwp_tablet_seat_v2;
struct zwp_tablet_v2;
struct zwp_tablet_tool_v2;
struct zwp_tablet_pad_v2;
struct zwp_tablet_seat_v2_listener;
struct zwp_tablet_v2_listener;
struct zwp_tablet_tool_v2_listener;
struct zwp_tablet_pad_v2_listener;

namespace tobrelle::visual {

class TabletInput {
 public:
  // `manager` and `seat` stay the caller's.
  TabletInput(zwp_tablet_manager_v2* manager, wl_seat* seat, std::function<void(SeatInput)> report);
  ~TabletInput();
  TabletInput(const TabletInput&) = delete;
  TabletInput& operator=(const TabletInput&) = delete;

 private:
  static const ::zwp_tablet_seat_v2_listener kSeatListener;
  static const ::zwp_tablet_v2_listener kTabletListener;
  static const ::zwp_tablet_tool_v2_listener kToolListener;
  static const ::zwp_tablet_pad_v2_listener kPadListener;

  template <typename T>
  static void Forget(std::vector<T*>& all, T* one);

  std::function<void(SeatInput)> report_;
  zwp_tablet_seat_v2* seat_;
  std::vector<zwp_tablet_v2*> tablets_;
  std::vector<zwp_tablet_tool_v2*> tools_;
  std::vector<zwp_tablet_pad_v2*> pads_;
};

}  // namespace tobrelle::visual
