#pragma once
// A RenderPlatform without a window or OpenGL that records what the engine asks of it, for the
// parts of the engine that touch no GL (parameters, pixel-format choice, teardown bookkeeping).

#include <string>
#include <vector>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual::testing {

class RecordingRenderPlatform : public RenderPlatform {
 public:
  std::vector<PixelFormatDescription> formats;  // offered as indices 1, 2, ...
  int chooseResult = 0;                         // what ChoosePixelFormat answers

  std::vector<std::string> calls;  // one entry per call, in order
  std::vector<int> described;      // indices asked of DescribePixelFormat
  std::string title;
  int setIndex = -1;
  PixelFormatDescription setDescriptor;
  PixelFormatDescription chooseWanted;

  void SetWindowTitle(const char* text) override {
    calls.push_back("SetWindowTitle");
    title = text;
  }
  void AcquireDeviceContext() override { calls.push_back("AcquireDeviceContext"); }
  void ReleaseDeviceContext() override { calls.push_back("ReleaseDeviceContext"); }
  int DescribePixelFormat(int index, PixelFormatDescription& out) override {
    described.push_back(index);
    if (index < 1 || index > static_cast<int>(formats.size())) return 0;
    out = formats[static_cast<std::size_t>(index - 1)];
    return static_cast<int>(formats.size());
  }
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override {
    calls.push_back("ChoosePixelFormat");
    chooseWanted = wanted;
    return chooseResult;
  }
  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override {
    calls.push_back("SetPixelFormat");
    setIndex = index;
    setDescriptor = descriptor;
  }
  void CreateRenderingContext() override { calls.push_back("CreateRenderingContext"); }
  void MakeContextCurrent() override { calls.push_back("MakeContextCurrent"); }
  void ReleaseCurrentContext() override { calls.push_back("ReleaseCurrentContext"); }
  void DeleteRenderingContext() override { calls.push_back("DeleteRenderingContext"); }
  ClientRectangle GetClientRect() override {
    calls.push_back("GetClientRect");
    return ClientRectangle{0, 0, 640, 480};
  }
  void SwapMainPlane() override { calls.push_back("SwapMainPlane"); }
  std::uint32_t Milliseconds() override {
    calls.push_back("Milliseconds");
    return 0;
  }
  std::uint32_t SecondsSinceEpoch() override {
    calls.push_back("SecondsSinceEpoch");
    return 0;
  }
};

}  // namespace tobrelle::visual::testing
