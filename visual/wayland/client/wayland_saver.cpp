/*
 * Runs the saver over a whole Wayland connection: it takes the session lock, connects, binds the
 * globals, covers the outputs and loops until a person's input, a signal or a lost connection ends
 * it. Events of the seat go through Report to the input rules, and idle events go straight to the
 * cover schedule; either way the schedule answers with a CoverStep, which Take carries out. One
 * thread dispatches events and draws every cover, sleeping in poll until the earliest frame is
 * due. The covers use the EGL display and the globals, so they are always destroyed before those.
 */
#include "visual/wayland/client/wayland_saver.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "visual/linux_program/posix/termination_signals.h"
#include "visual/engine/look_parameters.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/posix/monotonic_clock.h"
#include "visual/host/posix/seed_sources.h"
#include "visual/wayland/core/cover_rules.h"
#include "visual/wayland/core/session_lock_path.h"
#include "visual/wayland/client/egl_render_platform.h"
#include "visual/wayland/client/output_cover.h"
#include "visual/wayland/client/session_lock.h"
#include "visual/wayland/client/tablet_input.h"
#include "visual/wayland/protocols/ext-idle-notify-v1-client-protocol.h"
#include "visual/wayland/protocols/kde-idle-client-protocol.h"
#include "visual/wayland/protocols/tablet-unstable-v2-client-protocol.h"
#include "visual/wayland/protocols/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "visual/wayland/protocols/xdg-shell-client-protocol.h"

namespace tobrelle::visual {
namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;

// Writes the one line on stderr and gives the exit code 1, so a caller can return the failure in
// the same statement.
int Fail(const std::string& problem) {
  std::fprintf(stderr, "tobrelle-wayland: %s\n", problem.c_str());
  return 1;
}

// Binds at the lower of the two versions: wanted 4 and offered 6 gives 4, offered 3 gives 3.
// Asking for more than was offered is a protocol error, and a version above the wanted one could
// bring events the listeners here have no function for.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

class WaylandSaver;

// An output the compositor announced, and its cover while the outputs are covered.
struct Output {
  // The output's listener gets the Output as its data, so this is its way back to the saver.
  WaylandSaver* saver = nullptr;
  std::uint32_t globalName = 0;
  std::uint32_t ordinal = 0;  // in the order the outputs came: the seed of a fixed -seed counts on by it
  wl_output* output = nullptr;
  std::string label;
  std::int32_t modeWidth = 0;
  std::int32_t modeHeight = 0;
  bool described = false;  // the compositor has said all it says about the output at first
  // Empty while uncovered, before the output is described, and after the compositor has closed the
  // cover.
  std::unique_ptr<OutputCover> cover;
};

// Owns what was bound on the connection, but not the wl_display itself, which the caller connects
// before and disconnects after. SetUp has to return 0 before Run is called.
class WaylandSaver {
 public:
  WaylandSaver(wl_display* display, const WaylandOptions& options)
      : display_(display),
        options_(options),
        parameters_(ParametersWithLook(options.look)),
        schedule_(options.idleSeconds.has_value()) {}

  ~WaylandSaver() {
    // The covers' EGL surfaces and contexts belong to egl_'s display, and their Wayland surfaces
    // lie on the outputs, so the covers go before both.
    for (const std::unique_ptr<Output>& output : outputs_) output->cover.reset();
    if (extIdle_ != nullptr) ext_idle_notification_v1_destroy(extIdle_);
    if (kdeIdle_ != nullptr) org_kde_kwin_idle_timeout_release(kdeIdle_);
    egl_.reset();
    for (const std::unique_ptr<Output>& output : outputs_) ReleaseOutput(*output);
    if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
    if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
    if (touch_ != nullptr) wl_touch_destroy(touch_);
    // The tablet seat and its devices go before the manager and the seat they came from.
    tablets_.reset();
    if (tabletManager_ != nullptr) zwp_tablet_manager_v2_destroy(tabletManager_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (extIdleNotifier_ != nullptr) ext_idle_notifier_v1_destroy(extIdleNotifier_);
    if (kdeIdleManager_ != nullptr) org_kde_kwin_idle_destroy(kdeIdleManager_);
    if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
    if (wmBase_ != nullptr) xdg_wm_base_destroy(wmBase_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    // The destroy requests above are only queued, and disconnecting does not send them. The round
    // trip sends them and waits until the compositor has handled them.
    wl_display_roundtrip(display_);
  }

  WaylandSaver(const WaylandSaver&) = delete;
  WaylandSaver& operator=(const WaylandSaver&) = delete;

  // 0 when it can run; otherwise 1, with its line on stderr.
  int SetUp() {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The first round brings the globals, the second what the outputs and the seat say of themselves.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
      return Fail("the compositor closed the connection at once");
    }
    if (compositor_ == nullptr) return Fail("the compositor offers no wl_compositor");
    if (layerShell_ == nullptr) {
      if (wmBase_ == nullptr) return Fail("the compositor offers neither a layer shell nor xdg-shell to cover outputs with");
      std::fputs("tobrelle-wayland: the compositor has no layer shell (zwlr_layer_shell_v1): covering each output "
                 "with a fullscreen window instead\n",
                 stderr);
    }
    // Waits until after both rounds because the tablet manager and the seat may be announced in
    // either order.
    if (tabletManager_ != nullptr && seat_ != nullptr) {
      tablets_ = std::make_unique<TabletInput>(tabletManager_, seat_, [this](SeatInput input) { Report(input); });
    }
    // The option is in seconds and both protocols take milliseconds: 300 becomes 300,000.
    if (options_.idleSeconds && !WatchIdleness(*options_.idleSeconds * kMillisecondsPerSecond)) {
      return Fail("--idle needs an idle protocol (ext-idle-notify-v1 or org_kde_kwin_idle) on a seat, and this "
                  "compositor offers none");
    }
    std::string problem;
    egl_ = EglDisplay::Open(display_, problem);
    if (!egl_) return Fail(problem);
    // The context points into this object, at egl_ and parameters_, and each cover keeps a copy of
    // it. It can be filled in only once egl_ holds a display, and egl_ must not be replaced while
    // a cover lives.
    context_ = CoverContext{.compositor = compositor_,
                            .layerShell = layerShell_,
                            .wmBase = wmBase_,
                            .egl = &*egl_,
                            .parameters = &parameters_,
                            .delayUs = options_.delayUs,
                            .showFps = options_.showFps};
    // When the schedule does not start out covered, nothing is drawn here and the first covers
    // come from a later CoverStep::Cover.
    if (schedule_.Covered()) CoverAll();
    return 0;
  }

  // Each turn dispatches what has been read, looks for a reason to end, draws the frames that are
  // due and then sleeps until the compositor, a signal or the next due frame wakes it.
  ProgramEnd Run(TerminationSignals& signals) {
    const int connection = wl_display_get_fd(display_);
    for (;;) {
      if (wl_display_dispatch_pending(display_) < 0) return Lost();
      // Looked at right after dispatching, since the handlers are what set it. A person's input
      // thus counts before a signal that came in the same turn.
      if (ended_) return {};
      if (const int signal = signals.Arrived()) return {.signal = signal};
      // Done here, outside any listener, because a cover cannot be destroyed while its own closed
      // event is still being handled.
      SweepClosedCovers();

      // The earliest need of all the covers: 4,000, 9,000 and UINT64_MAX give 4,000. With no
      // cover, or none waiting for a time, it stays UINT64_MAX and poll waits without a limit.
      std::uint64_t wait = UINT64_MAX;
      const std::uint64_t now = MonotonicMicroseconds();
      for (const std::unique_ptr<Output>& output : outputs_) {
        if (output->cover) wait = std::min(wait, output->cover->DrawIfDue(now));
      }

      // Fails while events are already queued, for instance ones read in while a frame was being
      // drawn. They have to be dispatched before sleeping, or the loop could wait for data that is
      // here already.
      if (wl_display_prepare_read(display_) != 0) continue;
      // Sends the requests made in this turn, without which the compositor would have nothing to
      // answer. EAGAIN only says that the socket is full for now, so it is not taken for a lost
      // connection. After a successful prepare, each way out has to read or cancel.
      if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return Lost();
      }
      pollfd waits[2] = {{connection, POLLIN, 0}, {signals.Descriptor(), POLLIN, 0}};
      // Rounded up to whole milliseconds: 400 microseconds give 1 and 16,667 give 17. Rounding
      // down would make 0 of the 400, and the loop would spin until the frame was due. UINT64_MAX
      // is kept out of the sum, which would overflow.
      const int timeoutMs =
          wait == UINT64_MAX ? -1 : static_cast<int>(std::min<std::uint64_t>((wait + 999) / 1000, INT32_MAX));
      // Without a signal descriptor only the connection is watched. An interrupted poll leaves
      // revents at 0, so the turn ends with the cancel below and the next one starts.
      poll(waits, signals.Descriptor() >= 0 ? 2 : 1, timeoutMs);
      // Data is read even when a hang-up comes with it, so the compositor's last events are not
      // thrown away.
      if ((waits[0].revents & POLLIN) != 0) {
        if (wl_display_read_events(display_) < 0) return Lost();
      } else {
        wl_display_cancel_read(display_);
        if ((waits[0].revents & (POLLERR | POLLHUP)) != 0) return Lost();
      }
    }
  }

 private:
  static const wl_registry_listener kRegistryListener;
  static const wl_output_listener kOutputListener;
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const wl_touch_listener kTouchListener;
  static const xdg_wm_base_listener kWmBaseListener;
  static const ext_idle_notification_v1_listener kExtIdleListener;
  static const org_kde_kwin_idle_timeout_listener kKdeIdleListener;

  static WaylandSaver* SaverOf(void* data) { return static_cast<WaylandSaver*>(data); }

  ProgramEnd Lost() { return {.exitCode = Fail("the connection to the compositor was lost")}; }

  // Called for each global, both those there at the start and those that come later, such as an
  // output plugged in while the saver runs. Interfaces not named here are passed over.
  void Global(std::uint32_t name, const char* interface, std::uint32_t version) {
    const std::string_view offered = interface;
    if (offered == wl_compositor_interface.name) {
      compositor_ = Bind<wl_compositor>(registry_, name, wl_compositor_interface, version, 4);
    } else if (offered == zwlr_layer_shell_v1_interface.name) {
      layerShell_ = Bind<zwlr_layer_shell_v1>(registry_, name, zwlr_layer_shell_v1_interface, version, 1);
    } else if (offered == xdg_wm_base_interface.name) {
      wmBase_ = Bind<xdg_wm_base>(registry_, name, xdg_wm_base_interface, version, 2);
      // Added at once, so that the first ping finds its answer.
      xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
    } else if (offered == ext_idle_notifier_v1_interface.name) {
      extIdleNotifier_ = Bind<ext_idle_notifier_v1>(registry_, name, ext_idle_notifier_v1_interface, version, 1);
    } else if (offered == org_kde_kwin_idle_interface.name) {
      kdeIdleManager_ = Bind<org_kde_kwin_idle>(registry_, name, org_kde_kwin_idle_interface, version, 1);
    } else if (offered == zwp_tablet_manager_v2_interface.name) {
      tabletManager_ = Bind<zwp_tablet_manager_v2>(registry_, name, zwp_tablet_manager_v2_interface, version, 1);
    } else if (offered == wl_seat_interface.name && seat_ == nullptr) {
      // Only the first seat is followed: the condition keeps a later one from replacing it, so
      // input from further seats is not seen here.
      seat_ = Bind<wl_seat>(registry_, name, wl_seat_interface, version, 5);
      wl_seat_add_listener(seat_, &kSeatListener, this);
    } else if (offered == wl_output_interface.name) {
      auto output = std::make_unique<Output>();
      output->saver = this;
      output->globalName = name;
      output->ordinal = nextOrdinal_++;
      // A stand-by name, "output 1" for ordinal 0, until the compositor sends a name of its own,
      // which wl_output does from version 4 on.
      output->label = "output " + std::to_string(output->ordinal + 1);
      output->output = Bind<wl_output>(registry_, name, wl_output_interface, version, 4);
      wl_output_add_listener(output->output, &kOutputListener, output.get());
      // An output of the first version never says it is done describing itself: take it as it is.
      const bool saysDone = wl_output_get_version(output->output) >= WL_OUTPUT_DONE_SINCE_VERSION;
      // The pointer is moved into the list, so the line below reaches the output through back().
      // The Output itself stays where it is when the vector grows, which the listener's data
      // relies on.
      outputs_.push_back(std::move(output));
      if (!saysDone) OutputDescribed(*outputs_.back());
    }
  }

  void GlobalRemoved(std::uint32_t name) {
    const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                   [name](const std::unique_ptr<Output>& output) { return output->globalName == name; });
    // The event gives just a number, and it may be that of a global other than an output; those
    // are left as they are.
    if (gone == outputs_.end()) return;
    (*gone)->cover.reset();
    // Its cover is gone by now, so nothing still uses the wl_output.
    ReleaseOutput(**gone);
    outputs_.erase(gone);
  }

  // The release request exists from version 3 on; an older object can only be destroyed on this
  // side. Clearing the pointer makes a second call do nothing.
  static void ReleaseOutput(Output& output) {
    if (output.output == nullptr) return;
    if (wl_output_get_version(output.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output.output);
    } else {
      wl_output_destroy(output.output);
    }
    output.output = nullptr;
  }

  // An output is covered once the compositor has described it, so that a fullscreen window knows its size.
  void OutputDescribed(Output& output) {
    output.described = true;
    // The compositor sends done again after later changes, and an output that has its cover keeps
    // it. The test of egl_ holds covers back until SetUp has opened EGL.
    if (schedule_.Covered() && egl_ && !output.cover) Cover(output);
  }

  void Cover(Output& output) {
    // Each output's veils of its own: the next seed after the user's for each further output, else the
    // instance seed of the output's cover.
    const std::uint32_t seed = options_.seed ? *options_.seed + output.ordinal
                                             : InstanceSeed(ReadSeedSources(reinterpret_cast<std::uintptr_t>(output.output)));
    output.cover = std::make_unique<OutputCover>(context_, output.output, output.label, seed, output.modeWidth,
                                                 output.modeHeight);
  }

  // Outputs not yet described are left out, since their mode is unknown; OutputDescribed covers
  // them when their done event comes.
  void CoverAll() {
    for (const std::unique_ptr<Output>& output : outputs_) {
      if (output->described && !output->cover) Cover(*output);
    }
  }

  // The surface under the pointer goes with its cover, so pointerSurface_ is cleared, and the
  // input rules are told to forget, so that the next covering starts afresh.
  void UncoverAll() {
    for (const std::unique_ptr<Output>& output : outputs_) output->cover.reset();
    pointerSurface_ = nullptr;
    input_.Forget();
  }

  // A cover the compositor closed is not made again until the outputs are covered anew.
  void SweepClosedCovers() {
    for (const std::unique_ptr<Output>& output : outputs_) {
      if (output->cover && output->cover->Closed()) output->cover.reset();
    }
  }

  // The single place where the schedule's answers take effect. End only sets a flag, because this
  // runs inside an event handler; Run sees it once dispatching has returned.
  void Take(CoverStep step) {
    switch (step) {
      case CoverStep::Cover:
        CoverAll();
        break;
      case CoverStep::Uncover:
        UncoverAll();
        break;
      case CoverStep::End:
        ended_ = true;
        break;
      case CoverStep::Nothing:
        break;
    }
  }

  // Both protocols watch one seat, so without a seat there is nothing to ask for. ext-idle-notify
  // is preferred and just one of the two is used, so an idle period is not told to the schedule
  // twice.
  bool WatchIdleness(std::uint32_t timeoutMs) {
    if (seat_ == nullptr) return false;
    if (extIdleNotifier_ != nullptr) {
      extIdle_ = ext_idle_notifier_v1_get_idle_notification(extIdleNotifier_, timeoutMs, seat_);
      ext_idle_notification_v1_add_listener(extIdle_, &kExtIdleListener, this);
      return true;
    }
    if (kdeIdleManager_ != nullptr) {
      kdeIdle_ = org_kde_kwin_idle_get_idle_timeout(kdeIdleManager_, seat_, timeoutMs);
      org_kde_kwin_idle_timeout_add_listener(kdeIdle_, &kKdeIdleListener, this);
      return true;
    }
    return false;
  }

  // The event names all the devices the seat now has, not the change. If pointer and keyboard are
  // followed by keyboard alone, the pointer is let go and the keyboard is left untouched.
  void SeatCapabilities(std::uint32_t capabilities) {
    FollowDevice((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0, pointer_, wl_seat_get_pointer,
                 wl_pointer_add_listener, &kPointerListener, wl_pointer_destroy);
    FollowDevice((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0, keyboard_, wl_seat_get_keyboard,
                 wl_keyboard_add_listener, &kKeyboardListener, wl_keyboard_destroy);
    FollowDevice((capabilities & WL_SEAT_CAPABILITY_TOUCH) != 0, touch_, wl_seat_get_touch, wl_touch_add_listener,
                 &kTouchListener, wl_touch_destroy);
  }

  // One of the seat's devices taken, with its listener, when the seat gains it, and let go when it loses it.
  template <typename Device, typename Listener>
  void FollowDevice(bool present, Device*& device, Device* (*get)(wl_seat*),
                    int (*listen)(Device*, const Listener*, void*), const Listener* listener,
                    void (*destroy)(Device*)) {
    // Compares what the seat has with what is held, so a repeated event neither takes a device
    // twice nor destroys one twice.
    if (present && device == nullptr) {
      device = get(seat_);
      listen(device, listener, this);
    } else if (!present && device != nullptr) {
      destroy(device);
      device = nullptr;
    }
  }

  // Any input of the seat over a cover: the input rules say whether it is a person's.
  void Report(SeatInput input, wl_surface* surface = nullptr, wl_fixed_t x = 0, wl_fixed_t y = 0) {
    // While uncovered, input belongs to the desktop and has no bearing on the saver.
    if (!schedule_.Covered()) return;
    // The surface is passed as a bare number, to tell one cover from another. Positions come as
    // wl_fixed_t in 256ths, so 384 becomes 1.5. Input without a place leaves all three at zero.
    if (input_.PersonArrived(input, reinterpret_cast<std::uintptr_t>(surface), wl_fixed_to_double(x),
                             wl_fixed_to_double(y))) {
      Take(schedule_.PersonArrived());
    }
  }

  void PointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    // The surface is null when the pointer is over none of the covers, or when an enter event
    // names a surface already destroyed on this side.
    if (surface != nullptr) Report(SeatInput::PointerMoved, surface, x, y);
  }

  wl_display* display_;
  WaylandOptions options_;
  VisualParameters parameters_;
  CoverSchedule schedule_;
  InputRules input_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  ext_idle_notifier_v1* extIdleNotifier_ = nullptr;
  org_kde_kwin_idle* kdeIdleManager_ = nullptr;
  ext_idle_notification_v1* extIdle_ = nullptr;
  org_kde_kwin_idle_timeout* kdeIdle_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_touch* touch_ = nullptr;
  zwp_tablet_manager_v2* tabletManager_ = nullptr;
  std::unique_ptr<TabletInput> tablets_;
  // Motion events do not name their surface, so it is kept from the enter event. It serves for
  // comparison and is not used to reach the surface.
  wl_surface* pointerSurface_ = nullptr;  // the cover the pointer is over, if any
  std::vector<std::unique_ptr<Output>> outputs_;
  std::uint32_t nextOrdinal_ = 0;
  std::optional<EglDisplay> egl_;
  CoverContext context_;
  bool ended_ = false;
};

const wl_registry_listener WaylandSaver::kRegistryListener = {
    .global = [](void* data, wl_registry*, std::uint32_t name, const char* interface,
                 std::uint32_t version) { SaverOf(data)->Global(name, interface, version); },
    .global_remove = [](void* data, wl_registry*, std::uint32_t name) { SaverOf(data)->GlobalRemoved(name); },
};

// The data of these handlers is the Output, not the saver.
const wl_output_listener WaylandSaver::kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   const char*, const char*, std::int32_t) {},
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
          // A compositor may list several modes; only the one in use is kept, as the fallback size
          // for the cover.
          if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
          static_cast<Output*>(data)->modeWidth = width;
          static_cast<Output*>(data)->modeHeight = height;
        },
    .done =
        [](void* data, wl_output*) {
          Output* output = static_cast<Output*>(data);
          output->saver->OutputDescribed(*output);
        },
    .scale = [](void*, wl_output*, std::int32_t) {},
    .name = [](void* data, wl_output*, const char* name) { static_cast<Output*>(data)->label = name; },
    .description = [](void*, wl_output*, const char*) {},
};

const wl_seat_listener WaylandSaver::kSeatListener = {
    .capabilities = [](void* data, wl_seat*, std::uint32_t capabilities) { SaverOf(data)->SeatCapabilities(capabilities); },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener WaylandSaver::kPointerListener = {
    .enter =
        [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
          // No cursor over a cover.
          wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
          SaverOf(data)->pointerSurface_ = surface;
          // Entering is reported as a move, which gives the input rules the position the pointer
          // has at the start.
          SaverOf(data)->PointerAt(surface, x, y);
        },
    .leave = [](void* data, wl_pointer*, std::uint32_t, wl_surface*) { SaverOf(data)->pointerSurface_ = nullptr; },
    .motion =
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
          SaverOf(data)->PointerAt(SaverOf(data)->pointerSurface_, x, y);
        },
    .button =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
          SaverOf(data)->Report(state == WL_POINTER_BUTTON_STATE_PRESSED ? SeatInput::ButtonPressed : SeatInput::Ended);
        },
    // Every scroll comes as axis events, whether its source has steps (a wheel: axis_discrete or
    // axis_value120 beside them) or not (a touchpad's two fingers).
    .axis = [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
      SaverOf(data)->Report(SeatInput::Scrolled);
    },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

// The keymap's descriptor belongs to the receiver, so it is closed although the map is not read;
// otherwise each keymap event would leave one open. Entering with keys already held down is not
// reported.
const wl_keyboard_listener WaylandSaver::kKeyboardListener = {
    // The keys' meaning does not matter: any key ends the saver.
    .keymap = [](void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); },
    .enter = [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    .key =
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
          SaverOf(data)->Report(state == WL_KEYBOARD_KEY_STATE_PRESSED ? SeatInput::KeyPressed : SeatInput::Ended);
        },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// A finger put down is reported without its place, since the touch itself is the input. Motion
// needs no report, as a down event has come before it.
const wl_touch_listener WaylandSaver::kTouchListener = {
    .down = [](void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*, std::int32_t, wl_fixed_t,
               wl_fixed_t) { SaverOf(data)->Report(SeatInput::TouchDown); },
    .up = [](void* data, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t) { SaverOf(data)->Report(SeatInput::Ended); },
    .motion = [](void*, wl_touch*, std::uint32_t, std::int32_t, wl_fixed_t, wl_fixed_t) {},
    .frame = [](void*, wl_touch*) {},
    .cancel = [](void*, wl_touch*) {},
    .shape = [](void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {},
    .orientation = [](void*, wl_touch*, std::int32_t, wl_fixed_t) {},
};

// The compositor pings to learn whether the client still responds, and may treat one that does not
// answer as hung.
const xdg_wm_base_listener WaylandSaver::kWmBaseListener = {
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// The seat going idle and becoming active again are put to the schedule, which decides whether to
// cover, uncover or do nothing. The KDE listener below leads to the same two calls.
const ext_idle_notification_v1_listener WaylandSaver::kExtIdleListener = {
    .idled = [](void* data, ext_idle_notification_v1*) { SaverOf(data)->Take(SaverOf(data)->schedule_.SeatIdle()); },
    .resumed = [](void* data, ext_idle_notification_v1*) { SaverOf(data)->Take(SaverOf(data)->schedule_.SeatActive()); },
};

const org_kde_kwin_idle_timeout_listener WaylandSaver::kKdeIdleListener = {
    .idle = [](void* data, org_kde_kwin_idle_timeout*) { SaverOf(data)->Take(SaverOf(data)->schedule_.SeatIdle()); },
    .resumed = [](void* data, org_kde_kwin_idle_timeout*) { SaverOf(data)->Take(SaverOf(data)->schedule_.SeatActive()); },
};

}  // namespace

// The lock is declared first and so is released last, after the connection has closed: a next
// start cannot get it while covers of this one are still up.
ProgramEnd RunWaylandSaver(const WaylandOptions& options) {
  // One saver per session: a second one, which an idle daemon's next timeout starts as readily as a key
  // pressed twice, would only stack covers over the first.
  const SessionLock lock(SessionLockPath(std::getenv("XDG_RUNTIME_DIR"), std::getenv("WAYLAND_DISPLAY"),
                                         std::getenv("WAYLAND_SOCKET") != nullptr));
  if (lock.state() == SessionLock::State::HeldByAnother) {
    const std::string holder = lock.holder() != 0 ? " (process " + std::to_string(lock.holder()) + ")" : "";
    std::fprintf(stderr, "tobrelle-wayland: another tobrelle-wayland%s runs in this session; this one ends\n",
                 holder.c_str());
    // A default ProgramEnd, not a failure: the session already has its saver.
    return {};
  }
  // Before any thread starts: Mesa's rasteriser threads inherit the blocked signals.
  TerminationSignals signals;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // With WAYLAND_DISPLAY unset, libwayland tries wayland-0, so that is the name the message
    // gives.
    return {.exitCode = Fail(std::string("cannot connect to the Wayland compositor '") + (name ? name : "wayland-0") + "'")};
  }
  ProgramEnd end;
  {
    // Lives in a block of its own because its destructor still sends requests, and so has to run
    // before the disconnect below.
    WaylandSaver saver(display, options);
    const int setUp = saver.SetUp();
    end = setUp == 0 ? saver.Run(signals) : ProgramEnd{.exitCode = setUp};
  }
  wl_display_disconnect(display);
  return end;
}

}  // namespace tobrelle::visual
