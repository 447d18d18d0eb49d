// The headless renderer, as a library call and as the tobrelle-render command.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "visual/engine/visual_engine.h"
#include "visual/linux_program/tests/program_run.h"
#include "visual/offscreen/headless_render.h"
#include "visual/offscreen/offscreen_render_platform.h"
#include "visual/offscreen/png_file.h"

extern char** environ;

namespace tobrelle::visual {
namespace {

namespace fs = std::filesystem;

struct RendererRun {
  int exitCode = -1;
  std::string errors;
};

// Runs tobrelle-render with the arguments, its standard error captured.
RendererRun RunRenderer(const std::vector<std::string>& arguments, const fs::path& errorFile) {
  std::vector<std::string> argv{TOBRELLE_RENDER_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  RendererRun run;
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errorFile);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

class TobrelleRender : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             (std::string("tobrelle-render-test-") + info->name() + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(TobrelleRender, RejectsBadArgumentsWithExitCode2) {
  const std::string out = (folder / "out.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {},                                              // --out missing
      {"--seed", "7"},                                 // --out missing
      {"--out"},                                       // no value
      {"--out", ""},                                   // empty path
      {"--seed", "abc", "--out", out},                 // not a number
      {"--seed", "-1", "--out", out},                  // signs are not accepted
      {"--seed", "4294967296", "--out", out},          // above 32 bits
      {"--seed", "", "--out", out},
      {"--size", "640", "--out", out},                 // no height
      {"--size", "0x480", "--out", out},               // empty window
      {"--size", "640x0", "--out", out},
      {"--size", "640x480x2", "--out", out},
      {"--size", "16385x10", "--out", out},            // beyond the off-screen limit
      {"--size", " 640x480", "--out", out},
      {"--size", "640X480", "--out", out},
      {"--frames", "0", "--out", out},                 // nothing to show
      {"--frames", "-5", "--out", out},
      {"--frames", "2.5", "--out", out},
      {"--frames", "2147483648", "--out", out},
      {"--step-ms", "ten", "--out", out},
      {"--step-ms", "4294967296", "--out", out},
      {"--rate", "0", "--out", out},                   // no frames a second
      {"--rate", "1001", "--out", out},                // finer than the millisecond clock
      {"--colour", "red", "--out", out},               // unknown option
      {"seed", "7", "--out", out},                     // not an option
      {"--out", out, "extra"},                         // stray argument
      {"--out", out, "--veils"},                       // a look setting without its value
      {"--seed", "7", "--size", "64x48", "--frames"},  // last option without its value
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const RendererRun run = RunRenderer(cases[i], folder / "errors.txt");
    EXPECT_EQ(run.exitCode, 2) << i;
    // One line: the reason and the usage.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << i << ": " << run.errors;
    EXPECT_NE(run.errors.find("usage: tobrelle-render"), std::string::npos) << i;
    EXPECT_FALSE(fs::exists(out)) << i;
  }
}

// --version is the whole answer: no --out is asked for, nothing is written.
TEST_F(TobrelleRender, VersionPrintsTheProjectsVersionAndEndsWith0) {
  const std::string out = (folder / "out.png").string();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, std::vector<std::string>{"--seed", "7", "--out", out, "--version"}}) {
    const ProgramRun run = RunProgram(TOBRELLE_RENDER_PROGRAM, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "tobrelle-render " TOBRELLE_PROJECT_VERSION "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(out));
  }
  const ProgramRun refused = RunProgram(TOBRELLE_RENDER_PROGRAM, {"--version", "--colour", "red"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
}

TEST_F(TobrelleRender, WritesTheLastFrameAsPng) {
  const fs::path out = folder / "frame.png";
  const RendererRun run = RunRenderer(
      {"--seed", "5", "--size", "96x64", "--frames", "4", "--step-ms", "20", "--out", out.string()},
      folder / "errors.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  PngImage image;
  ASSERT_TRUE(ReadPngFile(out.string(), image));
  EXPECT_EQ(image.width, 96);
  EXPECT_EQ(image.height, 64);
  EXPECT_EQ(image.rgb, RenderHeadless({.seed = 5, .width = 96, .height = 64, .frames = 4, .stepMs = 20}));
}

TEST_F(TobrelleRender, DrawsTheLookItIsGiven) {
  const fs::path out = folder / "look.png";
  const RendererRun run = RunRenderer({"--seed", "5", "--size", "96x64", "--frames", "4", "--veils", "1", "--trail",
                                       "50", "--speed", "3", "--glow", "10", "--out", out.string()},
                                      folder / "errors.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  PngImage image;
  ASSERT_TRUE(ReadPngFile(out.string(), image));
  const HeadlessRenderRequest request{.seed = 5, .width = 96, .height = 64, .frames = 4, .stepMs = 16};
  EXPECT_EQ(image.rgb, RenderHeadless(request, common::LookSettings{.veils = 1, .trail = 50, .speed = 9, .glow = 10}));
  EXPECT_NE(image.rgb, RenderHeadless(request));
}

TEST_F(TobrelleRender, ALookSettingOutOfRangeOrUnreadableWarnsAndDrawsItsDefault) {
  const fs::path out = folder / "look.png";
  const RendererRun run = RunRenderer({"--seed", "5", "--size", "96x64", "--frames", "4", "--veils", "7", "--trail",
                                       "60", "--speed", "fast", "--glow", "9", "--out", out.string()},
                                      folder / "errors.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // One line for each setting that fell back, naming it and the value given.
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 3) << run.errors;
  for (const char* given : {"--veils '7'", "--speed 'fast'", "--glow '9'"}) {
    EXPECT_NE(run.errors.find(given), std::string::npos) << given << ": " << run.errors;
  }
  EXPECT_EQ(run.errors.find("--trail"), std::string::npos) << run.errors;
  PngImage image;
  ASSERT_TRUE(ReadPngFile(out.string(), image));
  EXPECT_EQ(image.rgb, RenderHeadless({.seed = 5, .width = 96, .height = 64, .frames = 4, .stepMs = 16},
                                      common::LookSettings{.trail = 60}));
}

TEST_F(TobrelleRender, UnwritableOutputIsAFailureNotAUsageError) {
  const RendererRun run = RunRenderer({"--size", "16x16", "--frames", "1", "--out",
                               (folder / "missing" / "frame.png").string()},
                              folder / "errors.txt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("cannot write"), std::string::npos) << run.errors;
}

// The share of pixels where the picture bends sharply: a second difference of 8 levels or more in a
// channel, along the row or down the column. The main view enlarges the trail image's middle two thirds
// to the window, and linear filtering fills the room between two texels with a straight ramp: at 256 a
// texel spans about 6 pixels down and 11 across at 1920x1080, so a trail's edge is a run of stair-steps
// whose ramps bend only at the texels' borders and by less than the edge's height over the ramp's length;
// a finer trail bends sharply at every pixel or two. Quantisation's own steps (a level at most, so
// second differences of 2) stay below the bound.
double SharpBendShare(const PngImage& image) {
  const auto at = [&](int x, int y, int channel) {
    return static_cast<int>(image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + channel]);
  };
  std::size_t sharp = 0;
  std::size_t counted = 0;
  for (int y = 1; y + 1 < image.height; ++y) {
    for (int x = 1; x + 1 < image.width; ++x) {
      bool bends = false;
      for (int c = 0; c < 3 && !bends; ++c) {
        const int across = at(x + 1, y, c) - 2 * at(x, y, c) + at(x - 1, y, c);
        const int down = at(x, y + 1, c) - 2 * at(x, y, c) + at(x, y - 1, c);
        bends = std::abs(across) >= 8 || std::abs(down) >= 8;
      }
      sharp += bends ? 1 : 0;
      ++counted;
    }
  }
  return static_cast<double>(sharp) / static_cast<double>(counted);
}

// The mean difference of two pictures of one size, in levels per channel, over blocks of 16 x 16 pixels:
// what a glance from afar sees differ.
double CoarseDifference(const PngImage& a, const PngImage& b) {
  constexpr int kBlock = 16;
  double total = 0;
  int blocks = 0;
  for (int by = 0; by + kBlock <= a.height; by += kBlock) {
    for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
      for (int c = 0; c < 3; ++c) {
        long sumA = 0, sumB = 0;
        for (int y = by; y < by + kBlock; ++y) {
          for (int x = bx; x < bx + kBlock; ++x) {
            const std::size_t k = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
            sumA += a.rgb[k];
            sumB += b.rgb[k];
          }
        }
        total += std::abs(sumA - sumB) / static_cast<double>(kBlock * kBlock);
        ++blocks;
      }
    }
  }
  return total / blocks;
}

TEST_F(TobrelleRender, AFinerTrailDetailDrawsFinerTrailsUpToWhatTheWindowHolds) {
  // A frame whose trails cover much of a 1080-line window.
  const auto render = [&](const char* detail) {
    const fs::path out = folder / (std::string("detail-") + detail + ".png");
    const RendererRun run = RunRenderer({"--seed", "7", "--size", "1920x1080", "--frames", "60", "--step-ms", "16",
                                         "--trail-detail", detail, "--out", out.string()},
                                        folder / "errors.txt");
    EXPECT_EQ(run.exitCode, 0) << detail << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << detail;
    PngImage image;
    EXPECT_TRUE(ReadPngFile(out.string(), image)) << detail;
    return image;
  };
  const PngImage coarse = render("256");
  const PngImage fine = render("1024");
  ASSERT_EQ(fine.rgb.size(), coarse.rgb.size());
  const double coarseShare = SharpBendShare(coarse);
  const double fineShare = SharpBendShare(fine);
  std::printf("sharp bends: %.4f of the pixels at 256, %.4f at 1024 (%.2f times); from afar they differ by %.2f "
              "levels\n",
              coarseShare, fineShare, fineShare / coarseShare, CoarseDifference(coarse, fine));
  // Measured here: 0.0104 and 0.0272, 2.6 times.
  EXPECT_GT(fineShare, 2.0 * coarseShare);
  // The same veils and trails, only finer: from afar the pictures differ by 4 levels, where the picture of
  // 256 a tenth of a second (6 frames) later differs by 15.
  EXPECT_LT(CoarseDifference(coarse, fine), 8.0);

  // 2048 does not fit 1080 lines: the trail is the one of 1024.
  EXPECT_EQ(render("2048").rgb, fine.rgb);
}

TEST(HeadlessRender, DrawsWhatTheWindowShowsWithFramesStepApart) {
  // The first frame has step 0, each later one comes step-ms after the one before; where the
  // clock starts does not matter.
  const std::vector<std::uint8_t> headless =
      RenderHeadless({.seed = 31, .width = 120, .height = 90, .frames = 3, .stepMs = 40});
  OffscreenRenderPlatform window(120, 90);
  VisualEngine engine;
  ApplyFixedParameters(engine);
  SetUpRendering(engine, window, 31);
  for (std::uint32_t reading : {70000u, 70040u, 70080u}) DrawFrame(engine, window, reading);
  EXPECT_EQ(window.ReadFinishedFrame(), headless);
  TearDownRendering(engine, window);
  EXPECT_NE(RenderHeadless({.seed = 31, .width = 120, .height = 90, .frames = 3, .stepMs = 41}),
            headless);
  EXPECT_NE(RenderHeadless({.seed = 32, .width = 120, .height = 90, .frames = 3, .stepMs = 40}),
            headless);
}

// At a rate, the frames' clock reads as the saver's does: 0, 8, 16, 25, 33 ms at 120 frames a second.
TEST_F(TobrelleRender, DrawsFramesAtARateOnTheSaversMillisecondClock) {
  const fs::path out = folder / "rate.png";
  const RendererRun run = RunRenderer(
      {"--seed", "9", "--size", "96x64", "--frames", "5", "--rate", "120", "--out", out.string()},
      folder / "errors.txt");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  PngImage image;
  ASSERT_TRUE(ReadPngFile(out.string(), image));
  OffscreenRenderPlatform window(96, 64);
  VisualEngine engine;
  ApplyFixedParameters(engine);
  SetUpRendering(engine, window, 9);
  for (std::uint32_t reading : {0u, 8u, 16u, 25u, 33u}) DrawFrame(engine, window, reading);
  EXPECT_EQ(image.rgb, window.ReadFinishedFrame());
  TearDownRendering(engine, window);
  EXPECT_EQ(image.rgb, RenderHeadless({.seed = 9, .width = 96, .height = 64, .frames = 5, .framesPerSecond = 120}));
  // The rate takes the place of the step: 60 a second is not 16 ms apart.
  EXPECT_NE(RenderHeadless({.seed = 9, .width = 96, .height = 64, .frames = 5, .framesPerSecond = 60}),
            RenderHeadless({.seed = 9, .width = 96, .height = 64, .frames = 5, .stepMs = 16}));
}

TEST(PngFile, RoundTripsRgbRowsTopDown) {
  const fs::path path = fs::temp_directory_path() / ("tobrelle-png-" + std::to_string(getpid()) + ".png");
  std::vector<std::uint8_t> rgb(5 * 3 * 3);
  for (std::size_t k = 0; k < rgb.size(); ++k) rgb[k] = static_cast<std::uint8_t>(k * 7);
  ASSERT_TRUE(WritePngFile(path.string(), 5, 3, rgb));
  PngImage image;
  ASSERT_TRUE(ReadPngFile(path.string(), image));
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(image.rgb, rgb);
  fs::remove(path);
  EXPECT_FALSE(WritePngFile(path.string(), 5, 3, std::vector<std::uint8_t>(10)));  // wrong size
}

}  // namespace
}  // namespace tobrelle::visual
