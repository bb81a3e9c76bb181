/*
 * Feeds hand-made SDL events through the bridge into a test world's input and reads the outcome
 * from the engine's static input queries. Events go in first and a world frame follows, since the
 * assertions look at the state of that frame. The key table is checked separately, without a
 * world.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "frontend/InputBridge.h"

using frontend::InputBridge;

namespace {

// Zero-initialising the event leaves the fields not set here, such as the click count, at zero.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

class InputBridgeTest : public ::testing::Test {
 protected:
  // A true result means the program goes on, so every event sent this way must not be a quit.
  void Send(const SDL_Event& e) { EXPECT_TRUE(bridge.Handle(e, map, world.input())); }
  eng::testing::World world;
  InputBridge bridge;
  frontend::ScreenMap map;  // a 540 x 960 window over the 1080 x 1920 screen
};

// The left button is the first finger; the window's pixels become screen
// pixels from the bottom-left.
TEST_F(InputBridgeTest, LeftButtonDragIsOneTouch) {
  // Window y counts from the top: (100, 900) becomes x 100 * 2 = 200 and y (960 - 900) * 2 = 120.
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900));
  world.Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.x, 200.f);
  EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.y, 120.f);
  EXPECT_TRUE(eng::Input::GetMouseButton(0));  // the phone's touch-as-mouse

  Send(Motion(150, 850));
  world.Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.x, 300.f);

  // The lifted finger is still counted for one frame, with phase Ended, and is gone in the next.
  Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 850));
  world.Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
  world.Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0);
}

// Only a finger makes a touch here: the right button arrives as mouse button 1 with the touch
// count still 0. The button and the key share one frame, so both down queries must hold together.
TEST_F(InputBridgeTest, OtherButtonsKeysAndClose) {
  Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Send(key);
  world.Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0);
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(1));
  EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Space));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Called directly because Send expects true, while a quit must return false.
  EXPECT_FALSE(bridge.Handle(quit, map, world.input()));
}

TEST(InputBridgeKeys, KeysMapByName) {
  struct Case {
    SDL_Keycode sdl;
    eng::KeyCode key;
  };
  for (const Case& c :
       {Case{SDLK_a, eng::KeyCode::A}, Case{SDLK_z, eng::KeyCode::Z}, Case{SDLK_0, eng::KeyCode::Alpha0},
        Case{SDLK_9, eng::KeyCode::Alpha9}, Case{SDLK_F12, eng::KeyCode::F12}, Case{SDLK_ESCAPE, eng::KeyCode::Escape},
        Case{SDLK_UP, eng::KeyCode::UpArrow}, Case{SDLK_RETURN, eng::KeyCode::Return}})
    EXPECT_EQ(InputBridge::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  // A key with no engine counterpart in the mapping gives an empty optional rather than a default
  // key code.
  EXPECT_FALSE(InputBridge::KeyFromSdl(SDLK_CAPSLOCK).has_value());
}

}  // namespace
