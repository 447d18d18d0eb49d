/*
 * Turns the tablet protocol's events into the few SeatInput values that report_ takes. The tablet
 * seat announces tablets, tools and pads; each is put in its list and given a listener whose data
 * is this object, and its removed event takes it out again and destroys it. The lists therefore
 * hold just the proxies still alive, which the destructor destroys. Events that are no sign of a
 * person's press have empty handlers, because libwayland needs a function for each event that
 * arrives.
 */
#include "visual/wayland/client/tablet_input.h"

#include <algorithm>
#include <utility>

#include "visual/wayland/protocols/tablet-unstable-v2-client-protocol.h"

namespace tobrelle::visual {
namespace {

TabletInput* InputOf(void* data) { return static_cast<TabletInput*>(data); }

}  // namespace

// Takes the proxy out of its list, and does nothing if it is not there. A proxy destroyed but left
// in the list would be destroyed a second time by the destructor.
template <typename T>
void TabletInput::Forget(std::vector<T*>& all, T* one) {
  all.erase(std::remove(all.begin(), all.end(), one), all.end());
}

// The listener is added inside the announcing event: the new object's own events follow directly,
// and those dispatched before it has a listener would be lost.
const zwp_tablet_seat_v2_listener TabletInput::kSeatListener = {
    .tablet_added =
        [](void* data, zwp_tablet_seat_v2*, zwp_tablet_v2* tablet) {
          InputOf(data)->tablets_.push_back(tablet);
          zwp_tablet_v2_add_listener(tablet, &kTabletListener, data);
        },
    .tool_added =
        [](void* data, zwp_tablet_seat_v2*, zwp_tablet_tool_v2* tool) {
          InputOf(data)->tools_.push_back(tool);
          zwp_tablet_tool_v2_add_listener(tool, &kToolListener, data);
        },
    .pad_added =
        [](void* data, zwp_tablet_seat_v2*, zwp_tablet_pad_v2* pad) {
          InputOf(data)->pads_.push_back(pad);
          zwp_tablet_pad_v2_add_listener(pad, &kPadListener, data);
        },
};

const zwp_tablet_v2_listener TabletInput::kTabletListener = {
    .name = [](void*, zwp_tablet_v2*, const char*) {},
    .id = [](void*, zwp_tablet_v2*, std::uint32_t, std::uint32_t) {},
    .path = [](void*, zwp_tablet_v2*, const char*) {},
    .done = [](void*, zwp_tablet_v2*) {},
    .removed =
        [](void* data, zwp_tablet_v2* tablet) {
          Forget(InputOf(data)->tablets_, tablet);
          zwp_tablet_v2_destroy(tablet);
        },
};

// Tip down and button pressed are reported as input, and tip up and button released as Ended.
// Motion, pressure and the other axes are not reported, so a pen moved above the surface causes no
// call of report_.
const zwp_tablet_tool_v2_listener TabletInput::kToolListener = {
    .type = [](void*, zwp_tablet_tool_v2*, std::uint32_t) {},
    .hardware_serial = [](void*, zwp_tablet_tool_v2*, std::uint32_t, std::uint32_t) {},
    .hardware_id_wacom = [](void*, zwp_tablet_tool_v2*, std::uint32_t, std::uint32_t) {},
    .capability = [](void*, zwp_tablet_tool_v2*, std::uint32_t) {},
    .done = [](void*, zwp_tablet_tool_v2*) {},
    .removed =
        [](void* data, zwp_tablet_tool_v2* tool) {
          Forget(InputOf(data)->tools_, tool);
          zwp_tablet_tool_v2_destroy(tool);
        },
    // No cursor over a cover, for a pen as for the pointer; a pen that only hovers is no one's input yet.
    .proximity_in = [](void*, zwp_tablet_tool_v2* tool, std::uint32_t serial, zwp_tablet_v2*,
                       wl_surface*) { zwp_tablet_tool_v2_set_cursor(tool, serial, nullptr, 0, 0); },
    .proximity_out = [](void*, zwp_tablet_tool_v2*) {},
    .down = [](void* data, zwp_tablet_tool_v2*, std::uint32_t) { InputOf(data)->report_(SeatInput::TabletToolDown); },
    .up = [](void* data, zwp_tablet_tool_v2*) { InputOf(data)->report_(SeatInput::Ended); },
    .motion = [](void*, zwp_tablet_tool_v2*, wl_fixed_t, wl_fixed_t) {},
    .pressure = [](void*, zwp_tablet_tool_v2*, std::uint32_t) {},
    .distance = [](void*, zwp_tablet_tool_v2*, std::uint32_t) {},
    .tilt = [](void*, zwp_tablet_tool_v2*, wl_fixed_t, wl_fixed_t) {},
    .rotation = [](void*, zwp_tablet_tool_v2*, wl_fixed_t) {},
    .slider = [](void*, zwp_tablet_tool_v2*, std::int32_t) {},
    .wheel = [](void*, zwp_tablet_tool_v2*, wl_fixed_t, std::int32_t) {},
    .button =
        [](void* data, zwp_tablet_tool_v2*, std::uint32_t, std::uint32_t, std::uint32_t state) {
          InputOf(data)->report_(state == ZWP_TABLET_TOOL_V2_BUTTON_STATE_PRESSED ? SeatInput::ButtonPressed
                                                                                 : SeatInput::Ended);
        },
    .frame = [](void*, zwp_tablet_tool_v2*, std::uint32_t) {},
};

// Only a pad's buttons are reported. A pad has no position, so its report carries nothing but the
// press or its end.
const zwp_tablet_pad_v2_listener TabletInput::kPadListener = {
    .group = [](void*, zwp_tablet_pad_v2*, zwp_tablet_pad_group_v2*) {},
    .path = [](void*, zwp_tablet_pad_v2*, const char*) {},
    .buttons = [](void*, zwp_tablet_pad_v2*, std::uint32_t) {},
    .done = [](void*, zwp_tablet_pad_v2*) {},
    .button =
        [](void* data, zwp_tablet_pad_v2*, std::uint32_t, std::uint32_t, std::uint32_t state) {
          InputOf(data)->report_(state == ZWP_TABLET_PAD_V2_BUTTON_STATE_PRESSED ? SeatInput::ButtonPressed
                                                                                : SeatInput::Ended);
        },
    .enter = [](void*, zwp_tablet_pad_v2*, std::uint32_t, zwp_tablet_v2*, wl_surface*) {},
    .leave = [](void*, zwp_tablet_pad_v2*, std::uint32_t, wl_surface*) {},
    .removed =
        [](void* data, zwp_tablet_pad_v2* pad) {
          Forget(InputOf(data)->pads_, pad);
          zwp_tablet_pad_v2_destroy(pad);
        },
};

// The listener keeps `this` as its data, as do those of the devices announced later, so the object
// has to stay at one address for as long as it lives; the deleted copy operations see to that.
TabletInput::TabletInput(zwp_tablet_manager_v2* manager, wl_seat* seat, std::function<void(SeatInput)> report)
    : report_(std::move(report)), seat_(zwp_tablet_manager_v2_get_tablet_seat(manager, seat)) {
  zwp_tablet_seat_v2_add_listener(seat_, &kSeatListener, this);
}

// The devices go before the tablet seat that announced them. Once their proxies are destroyed, no
// handler runs with this object as its data.
TabletInput::~TabletInput() {
  for (zwp_tablet_tool_v2* tool : tools_) zwp_tablet_tool_v2_destroy(tool);
  for (zwp_tablet_pad_v2* pad : pads_) zwp_tablet_pad_v2_destroy(pad);
  for (zwp_tablet_v2* tablet : tablets_) zwp_tablet_v2_destroy(tablet);
  zwp_tablet_seat_v2_destroy(seat_);
}

}  // namespace tobrelle::visual
