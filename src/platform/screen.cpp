/*
 * Keeps one window size for the whole program in a function-local static, built on first use, so
 * even code running during static initialisation reads the design size.
 */
#include "platform/screen.h"

#include <string>

#include "platform/log.h"
#include "platform/math.h"

namespace velmora {

namespace {
struct Size {
  int width = static_cast<int>(Design::kWidth);
  int height = static_cast<int>(Design::kHeight);
};
Size& State() {
  static Size size;
  return size;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
  // Both sides are checked before the write, so a refused call leaves the previous size whole.
  if (width < 1 || height < 1) {
    Debug::LogError("Screen::SetSize: refused " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  State() = Size{width, height};
}

void Screen::Reset() { State() = Size{}; }

}  // namespace velmora
