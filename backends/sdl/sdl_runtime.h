#pragma once
// Starts and stops the SDL libraries the front end uses. Video is started only for a window: a headless run
// draws into a software surface and needs no video driver at all. Audio is started separately by SdlAudio.

namespace velmora {

class SdlRuntime {
 public:
  explicit SdlRuntime(bool withVideo);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // False when a library failed to start (the reason is logged).
  bool ok() const { return ok_; }
  bool hasVideo() const { return video_; }
  bool hasText() const { return ttf_; }

 private:
  bool ok_ = false;
  bool sdl_ = false;
  bool video_ = false;
  bool ttf_ = false;
};

}  // namespace velmora
