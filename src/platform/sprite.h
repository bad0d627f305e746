#pragma once
// A picture: a named PNG, the pixel size read from its header, the pivot (0..1, lower-left origin) and the pixel
// scale. The PNG stays encoded here; the backend decodes it on first draw and caches the texture by textureId,
// which every copy of the sprite (a new pivot, a new name) shares with the original.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/math.h"

namespace velmora {

inline constexpr float kDefaultPixelsPerUnit = Design::kPixelsPerUnit;

struct Sprite {
  std::string name;
  std::shared_ptr<const std::string> png;  // encoded bytes, shared by every sprite cut from the same picture
  std::uint64_t textureId = 0;             // the backend's cache key for the decoded picture
  int width = 0;                           // pixels of the whole picture
  int height = 0;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;

  // Size in world units at scale 1.
  Vector2 WorldSize() const {
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  }
};

struct PngSize {
  int width = 0;
  int height = 0;
};

// Width and height from the signature and IHDR chunk, without decoding. Empty for anything that is not a PNG,
// or whose size is 0 or beyond the format's limit of 2^31 - 1.
inline std::optional<PngSize> ReadPngSize(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 24) return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
  if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
  auto readBigEndian = [&](size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const std::uint32_t width = readBigEndian(16);
  const std::uint32_t height = readBigEndian(20);
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

inline std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// A sprite over the whole picture. Empty, with a log line naming it, when the bytes are not a PNG or the pixel
// scale is not positive.
inline std::shared_ptr<const Sprite> MakeSprite(std::string name, std::string pngBytes,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = kDefaultPixelsPerUnit) {
  const std::optional<PngSize> size = ReadPngSize(pngBytes);
  if (!size) {
    Debug::LogWarning("Sprite '" + name + "': not a PNG picture with a valid size");
    return nullptr;
  }
  if (!(pixelsPerUnit > 0.0f)) {
    Debug::LogWarning("Sprite '" + name + "': pixels per unit must be positive");
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->png = std::make_shared<const std::string>(std::move(pngBytes));
  sprite->textureId = NextTextureId();
  sprite->width = size->width;
  sprite->height = size->height;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

// The same picture under another name, pivot or pixel scale (shares the bytes and the decoded texture).
// A non-positive pixel scale keeps the original's.
inline std::shared_ptr<const Sprite> CopySprite(const Sprite& original, std::string name, Vector2 pivot,
                                                float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>(original);
  sprite->name = std::move(name);
  sprite->pivot = pivot;
  if (pixelsPerUnit > 0.0f) sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace velmora
