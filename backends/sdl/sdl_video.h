#pragma once
// The video service: draws each frame's list into the render target and presents it. Screenshots come from a
// software renderer: headless, the target already is one; with a window, the last list is drawn again into an
// off-screen picture of the design size, so a screenshot never depends on reading back a GPU window.

#include <filesystem>
#include <memory>
#include <optional>

#include "draw_list_renderer.h"
#include "platform/backend.h"
#include "render_target.h"

namespace velmora {

class SdlVideo final : public VideoService {
 public:
  SdlVideo(RenderTarget& target, std::optional<std::filesystem::path> fontFile);
  ~SdlVideo() override;

  void Present(const DrawList& list) override;
  // Writes the last presented frame as a PNG. False (logged) when no frame was presented or writing failed.
  // The list presented last must still be alive (the program owns it for the whole run).
  bool WriteScreenshot(const std::filesystem::path& file);
  std::uint64_t framesPresented() const { return frames_; }
  const DrawListRenderer& renderer() const { return renderer_; }

 private:
  RenderTarget& target_;
  std::optional<std::filesystem::path> fontFile_;
  DrawListRenderer renderer_;
  const DrawList* last_ = nullptr;
  std::uint64_t frames_ = 0;
  std::unique_ptr<RenderTarget> offscreen_;  // window runs only, made on the first screenshot
  std::unique_ptr<DrawListRenderer> offscreenRenderer_;
};

}  // namespace velmora
