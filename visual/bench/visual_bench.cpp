// Frame rate of the visual engine in the off-screen window, next to the cost of the work every
// frame must do whatever the veils look like: the trail square's clear, the window's clear and one
// textured quad over the whole window. Their ratio shows what the veils and the trail
// copy add on top.
// Also the frame at each trail detail, in a 1080-line window (which holds up to 1024) and a 2160-line one
// (up to 2048): the trail pass, its read-back and upload and the main pass's enlargement of the image are
// what the detail changes, so what a detail adds to the frame over 256 is their cost. And the cost of one
// Veil::Update. Times are wall-clock (llvmpipe renders on worker threads).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "common/look/look_settings.h"
#include "visual/engine/camera.h"
#include "visual/engine/gl.h"
#include "visual/engine/perspective.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/trail_quad.h"
#include "visual/engine/visual_engine.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {
namespace {

constexpr int kSizes[][2] = {{640, 480}, {1280, 720}, {1920, 1080}};

// Windows and the trail details (as exponents, 8 to 11) that each holds.
struct DetailWindow {
  int width, height;
  int finestDetail;
};
constexpr DetailWindow kDetailWindows[] = {{1920, 1080, 10}, {3840, 2160, 11}};

// An engine running in an off-screen window of the benchmark's size, some frames in.
struct RunningEngine {
  RunningEngine(std::int32_t width, std::int32_t height, const common::LookSettings& look = {})
      : window(width, height) {
    ApplyFixedParameters(engine);
    ApplyLook(look, engine.parameters);
    SetUpRendering(engine, window, 7);
    for (int k = 0; k < 30; ++k) NextFrame();
  }
  ~RunningEngine() { TearDownRendering(engine, window); }
  void NextFrame() {
    clock += 16;
    DrawFrame(engine, window, clock);
  }

  OffscreenRenderPlatform window;
  VisualEngine engine;
  std::uint32_t clock = 0;
};

void BM_DrawFrame(benchmark::State& state) {
  RunningEngine running(static_cast<std::int32_t>(state.range(0)),
                        static_cast<std::int32_t>(state.range(1)));
  for (auto _ : state) running.NextFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

// The fixed part of a frame, with the same state, finished the way the swap finishes a frame.
void BM_FixedFullWindowWork(benchmark::State& state) {
  RunningEngine running(static_cast<std::int32_t>(state.range(0)),
                        static_cast<std::int32_t>(state.range(1)));
  const RenderState& render = running.engine.render;
  const float b = running.engine.frame.trailBrightness;
  const TrailTransform transform{0.2f, 0.2f, 0.8f, 30.0f};
  for (auto _ : state) {
    glViewport(0, 0, render.trailSize, render.trailSize);
    glScissor(0, 0, render.trailSize, render.trailSize);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const Viewport& v = render.windowViewport;
    glViewport(v.x, v.y, v.width, v.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    MultiplyByPerspective(kMainPassFieldOfViewDegrees, render.aspectRatio);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT);
    // As the frame draws it: textured, written over the clear without blending.
    glColor3f(b, b, b);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, render.trailTexture);
    DrawTrailQuad(transform, render.aspectRatio);
    glFlush();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}

void BM_DrawFrameAtTrailDetail(benchmark::State& state) {
  RunningEngine running(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)),
                        common::LookSettings{.trailDetail = static_cast<std::int32_t>(state.range(2))});
  if (running.engine.render.trailSize != (1 << state.range(2))) {
    state.SkipWithError("the window lowered the trail detail");
    return;
  }
  for (auto _ : state) running.NextFrame();
}

void BM_VeilUpdate(benchmark::State& state) {
  const VisualParameters parameters = kFixedVisualParameters;
  RandomGenerator random;
  random.Seed(7);
  GlowThreshold glow;
  Veil veil(parameters, random);
  for (auto _ : state) {
    veil.Update(0.016f, parameters, glow);
    benchmark::DoNotOptimize(veil.grid.At(12, 12).intensity);
  }
}

void RegisterAll() {
  for (const auto& size : kSizes) {
    benchmark::RegisterBenchmark("DrawFrame", BM_DrawFrame)
        ->Args({size[0], size[1]})
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FixedFullWindowWork", BM_FixedFullWindowWork)
        ->Args({size[0], size[1]})
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
  }
  for (const DetailWindow& window : kDetailWindows) {
    for (int detail = common::kTrailDetailRange.low; detail <= window.finestDetail; ++detail) {
      benchmark::RegisterBenchmark("DrawFrameAtTrailDetail", BM_DrawFrameAtTrailDetail)
          ->Args({window.width, window.height, detail})
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("VeilUpdate", BM_VeilUpdate)->Unit(benchmark::kMicrosecond);
}

// Keeps every run's wall time per iteration, in microseconds, by name.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      microseconds[run.benchmark_name()] = seconds * 1e6;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> microseconds;
};

void PrintSummary(const std::map<std::string, double>& us) {
  std::printf("\n%-11s %12s %9s %16s %9s %18s\n", "window", "DrawFrame", "fps", "fixed work",
              "fps", "DrawFrame / fixed");
  for (const auto& size : kSizes) {
    char frameName[64];
    char fixedName[64];
    std::snprintf(frameName, sizeof frameName, "DrawFrame/%d/%d/real_time", size[0], size[1]);
    std::snprintf(fixedName, sizeof fixedName, "FixedFullWindowWork/%d/%d/real_time", size[0],
                  size[1]);
    const auto frame = us.find(frameName);
    const auto fixed = us.find(fixedName);
    if (frame == us.end() || fixed == us.end()) continue;
    std::printf("%4dx%-6d %9.0f us %9.1f %13.0f us %9.1f %18.2f\n", size[0], size[1],
                frame->second, 1e6 / frame->second, fixed->second, 1e6 / fixed->second,
                frame->second / fixed->second);
  }
  std::printf("\n%-11s %13s %12s %16s %12s\n", "window", "trail detail", "DrawFrame", "over 256", "ratio to 256");
  for (const DetailWindow& window : kDetailWindows) {
    double at256 = 0;
    for (int detail = common::kTrailDetailRange.low; detail <= window.finestDetail; ++detail) {
      char name[80];
      std::snprintf(name, sizeof name, "DrawFrameAtTrailDetail/%d/%d/%d/real_time", window.width, window.height,
                    detail);
      const auto frame = us.find(name);
      if (frame == us.end()) continue;
      if (detail == common::kTrailDetailRange.low) at256 = frame->second;
      std::printf("%4dx%-6d %13d %9.0f us %13.0f us %12.2f\n", window.width, window.height, 1 << detail,
                  frame->second, frame->second - at256, at256 > 0 ? frame->second / at256 : 0.0);
    }
  }
  const auto update = us.find("VeilUpdate");
  if (update != us.end()) {
    std::printf("Veil::Update: %.1f us per veil (%.1f us for the 3 veils of a frame)\n",
                update->second, 3 * update->second);
  }
}

}  // namespace
}  // namespace tobrelle::visual

int main(int argc, char** argv) {
  tobrelle::visual::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tobrelle::visual::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tobrelle::visual::PrintSummary(reporter.microseconds);
  benchmark::Shutdown();
  return 0;
}
