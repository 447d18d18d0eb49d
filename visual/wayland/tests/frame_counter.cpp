// The tests' plain client: a small surface of the layer shell's bottom layer on one output, given a new
// buffer at every frame callback and nothing else, so that it takes every frame the compositor offers
// that output. It prints how many frames a second it got, as the compositor's own rate to hold a
// program's frames against. Usage: tobrelle-frame-counter OUTPUT SECONDS

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "visual/wayland/protocols/wlr-layer-shell-unstable-v1-client-protocol.h"

namespace {

constexpr int kSide = 64;
// XRGB8888 takes 4 bytes a pixel, so a row is 64 * 4 = 256 bytes, a buffer 256 * 64 = 16 384, and
// the two together 32 768.
constexpr int kStride = kSide * 4;
constexpr int kBufferBytes = kStride * kSide;
// Frames counted only after this: the first ones follow the configure, not the refresh.
constexpr std::chrono::milliseconds kWarmUp{500};

using Clock = std::chrono::steady_clock;

// One of two that take turns: Redraw sets busy as it attaches the buffer, and the compositor's
// release clears it. With a second buffer, a frame can be given while the compositor still holds
// the first.
struct Buffer {
  wl_buffer* buffer = nullptr;
  bool busy = false;
};

// What main and the listeners share. The listeners get it, and its two buffers, as raw pointers,
// so it must stay at one address for as long as events are dispatched.
struct Counter {
  std::string wanted;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  // Each output with its name, which is empty until the output's name event fills it in.
  std::vector<std::pair<wl_output*, std::string>> outputs;
  wl_surface* surface = nullptr;
  Buffer buffers[2];
  bool configured = false;
  bool closed = false;
  // Null between a callback's arrival and the next request; main destroys the one still unanswered
  // at the end.
  wl_callback* pending = nullptr;  // the frame asked for
  long frames = 0;
  Clock::time_point countFrom{};
};

// Declared ahead because the two need each other: the frame listener calls Redraw, and Redraw
// hands that listener to the next callback.
void Redraw(Counter& counter);

const wl_buffer_listener kBufferListener = {
    .release = [](void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; },
};

const wl_callback_listener kFrameListener = {
    .done =
        [](void* data, wl_callback* callback, std::uint32_t) {
          // A frame callback fires once, so it is spent here and Redraw asks for a new one; that
          // chain is what keeps the client running.
          wl_callback_destroy(callback);
          Counter& counter = *static_cast<Counter*>(data);
          counter.pending = nullptr;
          // Frames within the warm-up are redrawn like the others but not counted.
          if (Clock::now() >= counter.countFrom) ++counter.frames;
          Redraw(counter);
        },
};

// Gives the surface the first buffer the compositor does not hold. With both held, nothing is
// attached, but the commit still carries a frame request, so the chain of callbacks goes on.
void Redraw(Counter& counter) {
  for (Buffer& buffer : counter.buffers) {
    if (buffer.busy) continue;
    wl_surface_attach(counter.surface, buffer.buffer, 0, 0);
    buffer.busy = true;
    break;
  }
  wl_surface_damage_buffer(counter.surface, 0, 0, kSide, kSide);
  // The request is part of the state that the next commit applies, so it has to come before the
  // commit below.
  counter.pending = wl_surface_frame(counter.surface);
  wl_callback_add_listener(counter.pending, &kFrameListener, &counter);
  wl_surface_commit(counter.surface);
}

const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   const char*, const char*, std::int32_t) {},
    .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, std::int32_t) {},
    .name =
        [](void* data, wl_output* output, const char* name) {
          // The event names its output only by pointer, so the entry made when the output was
          // bound is looked up by that pointer.
          for (auto& known : static_cast<Counter*>(data)->outputs) {
            if (known.first == output) known.second = name;
          }
        },
    .description = [](void*, wl_output*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
          Counter& counter = *static_cast<Counter*>(data);
          const std::string_view offered = interface;
          if (offered == wl_compositor_interface.name) {
            counter.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
          } else if (offered == wl_shm_interface.name) {
            counter.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
          } else if (offered == zwlr_layer_shell_v1_interface.name) {
            counter.layerShell =
                static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
          } else if (offered == wl_output_interface.name && version >= WL_OUTPUT_NAME_SINCE_VERSION) {
            // Outputs too old to send a name are passed over, since the command line picks its
            // output by name.
            auto* output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 4));
            counter.outputs.emplace_back(output, "");
            wl_output_add_listener(output, &kOutputListener, &counter);
          }
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

const zwlr_layer_surface_v1_listener kLayerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t, std::uint32_t) {
          // The compositor's configure has to be acknowledged before a buffer is committed. The
          // size it brings is ignored: the buffers are always 64 by 64.
          zwlr_layer_surface_v1_ack_configure(layer, serial);
          static_cast<Counter*>(data)->configured = true;
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { static_cast<Counter*>(data)->closed = true; },
};

// Makes both buffers out of one anonymous memory file, the first at byte 0 and the second at 16
// 384. It needs wl_shm to be bound already.
bool MakeBuffers(Counter& counter) {
  const int fd = memfd_create("tobrelle-frame-counter", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 2 * kBufferBytes) != 0) return false;
  void* pixels = mmap(nullptr, 2 * kBufferBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return false;
  // The pixels are written once and never change, so this mapping can go at once; the compositor
  // reads the file through its own descriptor.
  std::memset(pixels, 0x40, 2 * kBufferBytes);
  munmap(pixels, 2 * kBufferBytes);
  wl_shm_pool* pool = wl_shm_create_pool(counter.shm, fd, 2 * kBufferBytes);
  for (int i = 0; i < 2; ++i) {
    counter.buffers[i].buffer =
        wl_shm_pool_create_buffer(pool, i * kBufferBytes, kSide, kSide, kStride, WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(counter.buffers[i].buffer, &kBufferListener, &counter.buffers[i]);
  }
  // The buffers keep the pool's memory alive, so neither the pool nor the descriptor is needed
  // once they exist.
  wl_shm_pool_destroy(pool);
  close(fd);
  return true;
}

}  // namespace

// Ends with 2 for wrong usage, 1 without a compositor or something it needs from one, and 0 after
// printing a rate.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tobrelle-frame-counter OUTPUT SECONDS\n", stderr);
    return 2;
  }
  Counter counter;
  counter.wanted = argv[1];
  const double seconds = std::atof(argv[2]);
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fputs("tobrelle-frame-counter: no Wayland compositor\n", stderr);
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &counter);
  // The first roundtrip brings the globals, which are bound as they come; the second brings the
  // events of the outputs just bound. With one alone, the names could still be empty below.
  wl_display_roundtrip(display);
  wl_display_roundtrip(display);
  wl_output* output = nullptr;
  for (const auto& known : counter.outputs) {
    if (known.second == counter.wanted) output = known.first;
  }
  // MakeBuffers stands last so that it runs only once shared memory is known to be there.
  if (counter.compositor == nullptr || counter.shm == nullptr || counter.layerShell == nullptr || output == nullptr ||
      !MakeBuffers(counter)) {
    std::fprintf(stderr, "tobrelle-frame-counter: no layer shell, shared memory or output %s\n", argv[1]);
    return 1;
  }
  counter.surface = wl_compositor_create_surface(counter.compositor);
  zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
      counter.layerShell, counter.surface, output, ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, "tobrelle-frame-counter");
  zwlr_layer_surface_v1_add_listener(layer, &kLayerListener, &counter);
  zwlr_layer_surface_v1_set_size(layer, kSide, kSide);
  // A first commit without a buffer asks for the configure; attaching one before it has come is a
  // protocol error.
  wl_surface_commit(counter.surface);
  while (!counter.configured && !counter.closed && wl_display_dispatch(display) >= 0) {
  }
  // Set before the first Redraw, as the frame listener compares against it. For 5 SECONDS the loop
  // below runs about 5.5 s and counts over the last 5.
  counter.countFrom = Clock::now() + kWarmUp;
  Redraw(counter);
  const Clock::time_point end = counter.countFrom + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  // The clock is looked at only between dispatches, and a dispatch blocks until events come, so
  // the loop can pass its end a little.
  while (!counter.closed && Clock::now() < end && wl_display_dispatch(display) >= 0) {
  }
  // Divides by the time that really passed, not by SECONDS: 300 frames in 5.01 s print 59.88.
  const double counted = std::chrono::duration<double>(Clock::now() - counter.countFrom).count();
  std::printf("%.2f\n", static_cast<double>(counter.frames) / counted);
  std::fflush(stdout);
  if (counter.pending != nullptr) wl_callback_destroy(counter.pending);
  // The layer surface is the surface's role and has to be destroyed before the surface itself.
  zwlr_layer_surface_v1_destroy(layer);
  wl_surface_destroy(counter.surface);
  for (Buffer& buffer : counter.buffers) wl_buffer_destroy(buffer.buffer);
  for (const auto& known : counter.outputs) wl_output_release(known.first);
  zwlr_layer_shell_v1_destroy(counter.layerShell);
  wl_shm_destroy(counter.shm);
  wl_compositor_destroy(counter.compositor);
  wl_registry_destroy(registry);
  // Waits until the compositor has handled the requests above before the connection closes.
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
