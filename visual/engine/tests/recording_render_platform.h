#pragma once
// A RenderPlatform without a window or OpenGL that records what the engine asks of it, for the
// parts of the engine that need no picture (parameters, the set-up's outcome, teardown
// bookkeeping). Its "current context" is none: OpenGL calls made meanwhile go nowhere.

#include <string>
#include <vector>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual::testing {

class RecordingRenderPlatform : public RenderPlatform {
 public:
  bool makeCurrentResult = true;  // what MakeContextCurrent answers
  std::vector<std::string> calls;  // one entry per call, in order

  void CreateRenderingContext() override { calls.push_back("CreateRenderingContext"); }
  bool MakeContextCurrent() override {
    calls.push_back("MakeContextCurrent");
    return makeCurrentResult;
  }
  void ReleaseCurrentContext() override { calls.push_back("ReleaseCurrentContext"); }
  void DeleteRenderingContext() override { calls.push_back("DeleteRenderingContext"); }
  PixelSize DrawingSize() override {
    calls.push_back("DrawingSize");
    return PixelSize{640, 480};
  }
  void ShowFrame() override { calls.push_back("ShowFrame"); }
};

}  // namespace tobrelle::visual::testing
