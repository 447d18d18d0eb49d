// tobrelle-render: writes one frame of the visual program, as a window of the given size would
// show it after K frames, to a PNG file. Exit codes: 0 written (or the version printed), 1 rendering or
// writing failed, 2 bad arguments.

#include <cstdio>
#include <string>
#include <vector>

#include "visual/linux_program/core/program_version.h"
#include "visual/offscreen/headless_render.h"
#include "visual/offscreen/png_file.h"
#include "visual/offscreen/render_arguments.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  std::vector<std::string> warnings;
  const std::optional<RenderArguments> parsed = ParseRenderArguments(arguments, problem, warnings);
  if (!parsed) {
    std::fprintf(stderr, "tobrelle-render: %s; %s\n", problem.c_str(), RenderUsage().c_str());
    return 2;
  }
  for (const std::string& warning : warnings) {
    std::fprintf(stderr, "tobrelle-render: %s\n", warning.c_str());
  }
  if (parsed->version) {
    std::fputs(VersionLine("tobrelle-render").c_str(), stdout);
    return 0;
  }
  const HeadlessRenderRequest& request = parsed->request;
  const std::vector<std::uint8_t> frame = RenderHeadless(request, parsed->look);
  if (frame.empty()) {
    std::fprintf(stderr, "tobrelle-render: no OpenGL context for %dx%d\n", request.width,
                 request.height);
    return 1;
  }
  if (!WritePngFile(parsed->outPath, request.width, request.height, frame)) {
    std::fprintf(stderr, "tobrelle-render: cannot write %s\n", parsed->outPath.c_str());
    return 1;
  }
  return 0;
}
