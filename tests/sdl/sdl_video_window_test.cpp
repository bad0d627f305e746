/*
 * Runs FitToDisplays over a table of remembered placements, each with its own list of displays,
 * and compares the result as a whole with the expected placement. No window or SDL start is
 * needed, since the displays are plain rectangles. An empty {} in a row is an absent coordinate or
 * size; the printer from window_placement_print.h shows it as a dash when a row fails.
 */
#include "sdl_video_window.h"
#include "window_placement_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// A remembered window is fitted to the displays of this start, so it never comes back out of reach.
TEST(WindowPlacementTest, RememberedWindowsAreFittedToTheDisplaysThereAreNow) {
  const std::vector<DisplayArea> one = {{0, 0, 1920, 1050}};
  // The second area starts where the first one ends, at x 1920. A window at x 2000 is therefore on
  // a display with `two`, and on none with `one`.
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
  struct Case {
    const char* name;
    std::vector<DisplayArea> displays;
    WindowPlacement remembered;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"fits: kept as it was", one, {100, 50, 500, 900, false}, {100, 50, 500, 900, false}},
      {"full screen is kept", one, {100, 50, 500, 900, true}, {100, 50, 500, 900, true}},
      {"on the second display: kept", two, {2000, 40, 500, 900, false}, {2000, 40, 500, 900, false}},
      {"the second display is gone: centred", one, {2000, 40, 500, 900, false}, {{}, {}, 500, 900, false}},
      {"above the top: centred", one, {100, -2000, 500, 900, false}, {{}, {}, 500, 900, false}},
      {"half off the left edge: kept, it can be dragged back", one, {-250, 50, 500, 900, false},
       {-250, 50, 500, 900, false}},
      {"taller than the display: shrunk", one, {0, 0, 600, 4000, false}, {0, 0, 600, 1050, false}},
      {"a sliver: grown to a playable size", one, {10, 10, 3, 2, false}, {10, 10, 180, 320, false}},
      {"no size: the display's fit is chosen later", one, {10, 10, {}, {}, false}, {10, 10, {}, {}, false}},
      {"half a size is no size", one, {10, 10, 500, {}, false}, {10, 10, {}, {}, false}},
      {"half a place is no place", one, {10, {}, 500, 900, false}, {{}, {}, 500, 900, false}},
      {"no displays known: unchanged", {}, {9000, 9000, 5, 5, false}, {9000, 9000, 5, 5, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToDisplays(c.remembered, c.displays), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace velmora
