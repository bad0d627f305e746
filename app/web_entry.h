#pragma once
// The browser's side of the program: the page's animation frames drive Application::Frame (no loop of our
// own, no sleeping), and a few C functions let the page read the game's state and flush preferences when it
// is hidden.

#include "application.h"

namespace velmora {

// Hands `app` (started) to the browser's main loop. Does not return to main: the page runs the frames.
[[noreturn]] void RunInBrowser(Application& app);

}  // namespace velmora
