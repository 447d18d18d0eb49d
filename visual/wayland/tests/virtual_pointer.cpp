// The tests' hand on the pointer: a virtual pointer on the compositor's seat that moves, presses a
// button, turns a wheel by a step or scrolls as two fingers on a touchpad do, then goes.
// Usage: tobrelle-virtual-pointer move DX DY [DX DY ...] | button | wheel | scroll
//
// The seat gains its pointer when this one is made, and a client learns that only then: the events wait
// a moment (as wtype -s does for keys), so that the client has bound its pointer before they come.

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "visual/wayland/tests/protocols/wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

constexpr useconds_t kBindPauseUs = 400'000;
constexpr useconds_t kBetweenMovesUs = 100'000;

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
          Globals* globals = static_cast<Globals*>(data);
          if (std::string_view(interface) == wl_seat_interface.name && globals->seat == nullptr) {
            globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
          } else if (std::string_view(interface) == zwlr_virtual_pointer_manager_v1_interface.name) {
            globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
          }
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

int Usage() {
  std::fputs("usage: tobrelle-virtual-pointer move DX DY [DX DY ...] | button | wheel | scroll\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view action = argv[1];
  const bool move = action == "move" && argc >= 4 && (argc - 2) % 2 == 0;
  const bool single = argc == 2 && (action == "button" || action == "wheel" || action == "scroll");
  if (!move && !single) return Usage();

  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("tobrelle-virtual-pointer: no Wayland compositor\n", stderr);
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fputs("tobrelle-virtual-pointer: the compositor has no virtual pointers\n", stderr);
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  wl_display_roundtrip(display);
  usleep(kBindPauseUs);

  std::uint32_t time = 0;
  if (move) {
    for (int i = 2; i + 1 < argc; i += 2) {
      zwlr_virtual_pointer_v1_motion(pointer, time += 10, wl_fixed_from_double(std::atof(argv[i])),
                                     wl_fixed_from_double(std::atof(argv[i + 1])));
      zwlr_virtual_pointer_v1_frame(pointer);
      wl_display_roundtrip(display);
      usleep(kBetweenMovesUs);
    }
  } else if (action == "wheel") {
    // One step down, as a mouse wheel reports it: 15 degrees, with its step count.
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
    zwlr_virtual_pointer_v1_axis_discrete(pointer, time += 10, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(15), 1);
    zwlr_virtual_pointer_v1_frame(pointer);
  } else if (action == "scroll") {
    // A touchpad's scroll: a few pixels with no steps, then its end.
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_FINGER);
    zwlr_virtual_pointer_v1_axis(pointer, time += 10, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_double(2.5));
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_FINGER);
    zwlr_virtual_pointer_v1_axis_stop(pointer, time += 10, WL_POINTER_AXIS_VERTICAL_SCROLL);
    zwlr_virtual_pointer_v1_frame(pointer);
  } else {
    zwlr_virtual_pointer_v1_button(pointer, time += 10, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, time += 10, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
  }
  wl_display_roundtrip(display);
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
  if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
