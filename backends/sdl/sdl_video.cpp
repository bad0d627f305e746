/*
 * Each frame's list goes through the renderer to the target, and its address is kept for a later
 * screenshot. A headless target is saved as it stands; for a window the kept list is drawn again
 * by a second renderer, whose surface is made once and reused.
 */
#include "sdl_video.h"

#include "platform/log.h"
#include "platform/math.h"

namespace velmora {

// fontFile_ takes its copy of the path before renderer_ moves it away, because members initialise
// in declaration order.
SdlVideo::SdlVideo(RenderTarget& target, std::optional<std::filesystem::path> fontFile)
    : target_(target), fontFile_(fontFile), renderer_(target.renderer(), std::move(fontFile), target.surface()) {}

SdlVideo::~SdlVideo() {
  offscreenRenderer_.reset();  // its textures belong to the off-screen renderer: free them first
  offscreen_.reset();
}

void SdlVideo::Present(const DrawList& list) {
  int width = 0;
  int height = 0;
  target_.OutputSize(width, height);
  renderer_.Render(list, width, height);
  target_.Present();
  last_ = &list;
  ++frames_;
}

bool SdlVideo::WriteScreenshot(const std::filesystem::path& file) {
  if (last_ == nullptr) {
    Debug::LogError("No frame was drawn, so no screenshot was written: " + file.string());
    return false;
  }
  if (!target_.isWindow()) return target_.SavePng(file);
  if (!offscreen_) {
    offscreen_ = RenderTarget::CreateSurface(static_cast<int>(Design::kWidth), static_cast<int>(Design::kHeight));
    if (!offscreen_) return false;
    offscreenRenderer_ = std::make_unique<DrawListRenderer>(offscreen_->renderer(), fontFile_, offscreen_->surface());
  }
  offscreenRenderer_->Render(*last_, static_cast<int>(Design::kWidth), static_cast<int>(Design::kHeight));
  return offscreen_->SavePng(file);
}

}  // namespace velmora
