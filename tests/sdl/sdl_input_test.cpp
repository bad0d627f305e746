/*
 * Feeds hand-made SDL events to the input collector and checks the per-frame state it produces.
 * Small builders fill in event structs, and the fixture passes them in order to one collector,
 * then finishes the frame into a fresh state. Buttons and fingers held down carry over from frame
 * to frame, so the order of the frames within a test matters. Requests such as a screenshot or a
 * full screen switch are not part of that state; they are taken from the collector, and taking one
 * clears it.
 */
#include "sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The defaults describe a left click of a real mouse. Passing SDL_TOUCH_MOUSEID as the source
// marks an event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The event's own button mask stays zero, so a drag can only be recognised from the press that
// came before it.
SDL_Event MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike mouse positions, which are in
// window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  e.key.repeat = repeat;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With pumping off, a frame holds just the events a test hands in.
    input_.SetPumpEvents(false);
    input_.SetWindowSize(375, 667);  // half the design screen: window points map back at twice the size
  }
  // Called without events it plays a quiet frame, which shows what carries over and what lasts for
  // one frame only.
  InputState Frame(std::initializer_list<SDL_Event> events = {}) {
    for (const SDL_Event& e : events) input_.HandleEvent(e);
    InputState state;
    input_.FinishFrame(state);
    return state;
  }
  SdlInput input_;
};

// The window is half the design size, so x = 100 becomes 200. For y, 600 doubles to 1200 and is
// flipped against the height of 1334, giving 134.
TEST_F(SdlInputTest, MousePressDragReleaseInDesignScreenPoints) {
  InputState s = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 600)});
  EXPECT_TRUE(s.mouseDown[0]);
  EXPECT_TRUE(s.mouseHeld[0]);
  EXPECT_FLOAT_EQ(s.mousePosition.x, 200.0f);
  EXPECT_FLOAT_EQ(s.mousePosition.y, 1334.0f - 1200.0f);  // y up
  s = Frame({MouseMove(110, 590)});
  EXPECT_FALSE(s.mouseDown[0]);
  EXPECT_TRUE(s.mouseHeld[0]);
  EXPECT_FLOAT_EQ(s.mousePosition.x, 220.0f);
  s = Frame({MouseButton(SDL_MOUSEBUTTONUP, 110, 590)});
  EXPECT_TRUE(s.mouseUp[0]);
  EXPECT_FALSE(s.mouseHeld[0]);
  s = Frame();
  EXPECT_FALSE(s.mouseUp[0] || s.mouseDown[0] || s.mouseHeld[0]);
  EXPECT_TRUE(s.touches.empty());
}

// The release is held back one frame; otherwise code that polls once per frame would see the press
// and its end together, or miss one of them.
TEST_F(SdlInputTest, PressAndReleaseInOneFrameAreShownOverTwoFrames) {
  InputState s = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_TRUE(s.mouseDown[0]);
  EXPECT_FALSE(s.mouseUp[0]);
  s = Frame();
  EXPECT_TRUE(s.mouseUp[0]);
  EXPECT_FALSE(s.mouseHeld[0]);
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
  InputState s = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                        MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(s.mouseDown[0]);
}

TEST_F(SdlInputTest, FollowsTheFirstFingerAndIgnoresOthersUntilItLifts) {
  // Finger 7 comes first in the list, so it is the one followed; finger 8 goes down in the same
  // frame and leaves no touch.
  InputState s = Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].fingerId, 7);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(s.touches[0].position.x, 375.0f);
  EXPECT_TRUE(s.mouseDown[0]);  // the finger drives the mouse model too
  s = Frame({Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)});
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
  s = Frame({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f)});
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
  // A move of 0.1 across a design width of 750 is 75 points.
  EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.x, 75.0f);
  s = Frame({Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)});
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
  // The lifted finger is still listed in this frame with the phase Ended, and releases the mouse
  // button along with it.
  s = Frame({Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)});
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(s.mouseUp[0]);
  // Finger 8 is accepted now because nothing is being followed and it goes down anew.
  s = Frame({Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].fingerId, 8);
}

TEST_F(SdlInputTest, BackKeyQuitScreenshotAndFocus) {
  InputState s = Frame({Key(SDLK_ESCAPE)});
  EXPECT_TRUE(s.backKeyDown);
  EXPECT_FALSE(Frame({Key(SDLK_ESCAPE, 1)}).backKeyDown);  // auto-repeat is not a new press
  EXPECT_TRUE(Frame({Key(SDLK_AC_BACK)}).backKeyDown);
  EXPECT_FALSE(Frame().backKeyDown);

  Frame({Key(SDLK_F12)});
  EXPECT_TRUE(input_.TakeScreenshotRequest());
  EXPECT_FALSE(input_.TakeScreenshotRequest());

  // The button has to be down before the focus goes, or there would be no press to release.
  Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  s = Frame({focus});
  EXPECT_TRUE(s.mouseUp[0]);  // a press cannot outlive the focus: its release would never come
  // The value is optional: false means focus was lost, and an empty result means no change since
  // the last call.
  EXPECT_EQ(input_.TakeFocusChange(), false);
  EXPECT_EQ(input_.TakeFocusChange(), std::nullopt);

  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Frame({minimised});
  EXPECT_EQ(input_.TakePauseChange(), true);
  EXPECT_EQ(input_.TakePauseChange(), std::nullopt);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Frame({quit});
  EXPECT_TRUE(input_.quitRequested());
}

// Full screen has two keys of its own; Escape stays the back key and never leaves full screen by itself.
TEST_F(SdlInputTest, FullScreenKeysAndTheBackKeyStayApart) {
  struct Case {
    const char* name;
    SDL_Event key;
    bool toggles;
    bool back;
  };
  const Case cases[] = {
      {"F11", Key(SDLK_F11), true, false},
      {"Alt+Enter", Key(SDLK_RETURN, 0, KMOD_LALT), true, false},
      {"right Alt+keypad Enter", Key(SDLK_KP_ENTER, 0, KMOD_RALT), true, false},
      {"Enter alone", Key(SDLK_RETURN), false, false},
      {"Ctrl+Enter", Key(SDLK_RETURN, 0, KMOD_LCTRL), false, false},
      {"F11 held down (auto-repeat)", Key(SDLK_F11, 1), false, false},
      {"Escape", Key(SDLK_ESCAPE), false, true},
      {"Alt+Escape", Key(SDLK_ESCAPE, 0, KMOD_LALT), false, true},
  };
  for (const Case& c : cases) {
    // All cases share one collector, so a switch left untaken would show up in the next case. The
    // second take below proves the first one cleared it.
    const InputState s = Frame({c.key});
    EXPECT_EQ(input_.TakeFullscreenToggle(), c.toggles) << c.name;
    EXPECT_FALSE(input_.TakeFullscreenToggle()) << c.name << ": one press, one switch";
    EXPECT_EQ(s.backKeyDown, c.back) << c.name;
  }
}

}  // namespace
}  // namespace velmora
