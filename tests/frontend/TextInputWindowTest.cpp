// Typing in the real window (CTest runs it under Xvfb): a click selects a
// text field, the window then asks SDL for typed text, and what SDL reports
// (text, backspace, enter) reaches the field through the engine's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/events/UiPointer.h"
#include "frontend/SdlFrontEnd.h"

namespace {

bool DisplayForTyping() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

void PushTyped(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
  if (repeat) return;
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

void PushClick(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
}

TEST(TextInputWindowTest, AClickedFieldTakesTypedTextBackspaceAndEnter) {
  if (!DisplayForTyping()) GTEST_SKIP() << "no display";
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
      {"id": "f", "name": "Password", "rect": {"pos": [0, 0], "size": [300, 60]},
       "components": [{"type": "Image"}, {"type": "InputField"}]}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  world.Frames(1);
  auto* field = world.Find<eng::InputField>("Password");
  ASSERT_NE(field, nullptr);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

  frontend::FrontEndOptions options;
  options.assetsDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  frontend::SdlFrontEnd window(options);
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;

  // No field has the focus: no typed text is asked for, and none arrives.
  ASSERT_TRUE(window.PollEvents(world.input()));
  EXPECT_FALSE(SDL_IsTextInputActive());
  PushTyped("x");
  ASSERT_TRUE(window.PollEvents(world.input()));
  world.Frames(1);
  EXPECT_EQ(field->text, "");

  // A click on the field (the centre of the window) selects it.
  PushClick(270, 480);
  ASSERT_TRUE(window.PollEvents(world.input()));
  world.Frames(2);
  ASSERT_TRUE(eng::UiPointer::TextFieldFocused());
  ASSERT_TRUE(window.PollEvents(world.input()));
  EXPECT_TRUE(SDL_IsTextInputActive());

  // Text, a backspace (a held one repeats), more text, enter.
  PushTyped("bomb");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE, true);
  PushTyped("x-");
  ASSERT_TRUE(window.PollEvents(world.input()));
  world.Frames(1);
  EXPECT_EQ(field->text, "box-");
  EXPECT_TRUE(ended.empty());
  PushTyped("1");
  PushKey(SDLK_RETURN);
  ASSERT_TRUE(window.PollEvents(world.input()));
  world.Frames(1);
  EXPECT_EQ(field->text, "box-1");
  EXPECT_EQ(ended, std::vector<std::string>{"box-1"});
  EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Return)) << "enter still passes through as a key";

  // The field gone from the screen: the window stops asking for text.
  world.FindObject("Canvas")->SetActive(false);
  world.Frames(1);
  ASSERT_TRUE(window.PollEvents(world.input()));
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
