// Typed text from a keyboard (the window) or an input script reaches the
// selected text field through the input: InputInjector::TypeText, sampled
// with the frame, then handed to the event system's selected field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/events/UiPointer.h"

using namespace eng;

namespace {

// The fields differ in their limit: FieldB holds three characters and FieldA sets none. Neither is
// focused by the load, so each test chooses its own.
constexpr const char* kFieldsScene = R"({"objects": [
  {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
    {"id": "a", "name": "FieldA", "rect": {"pos": [0, 200], "size": [300, 60]},
     "components": [{"type": "Image"}, {"type": "InputField"}]},
    {"id": "b", "name": "FieldB", "rect": {"pos": [0, -200], "size": [300, 60]},
     "components": [{"type": "Image"}, {"type": "InputField", "fields": {"characterLimit": 3}}]}]}]})";

class TypedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kFieldsScene);
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
    a = world.Find<InputField>("FieldA");
    b = world.Find<InputField>("FieldB");
    world.Frames(1);
  }
  eng::testing::World world;
  InputField* a = nullptr;
  InputField* b = nullptr;
};

TEST_F(TypedTextTest, TextReachesTheFocusedFieldWithTheNextFrameOnly) {
  // Focus takes effect at once, with no frame between it and the check below.
  ASSERT_TRUE(UiPointer::Focus(a));
  EXPECT_TRUE(UiPointer::TextFieldFocused());
  world.input().TypeText("kite");
  EXPECT_EQ(a->text, "") << "typed text waits for the frame's input";
  world.Frames(1);
  EXPECT_EQ(a->text, "kite");
  EXPECT_EQ(b->text, "");
  world.Frames(1);
  EXPECT_EQ(a->text, "kite") << "the text is handed over once";
  // inputString holds one frame's text, so a frame in which nothing was typed leaves it empty.
  EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(TypedTextTest, BackspaceAndEnterEditTheField) {
  std::vector<std::string> ended;
  // Collects the text each time editing ends; the loop compares its size with the row's count.
  a->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });
  ASSERT_TRUE(UiPointer::Focus(a));
  struct Case {
    const char* typed;
    const char* text;
    std::size_t ends;
  };
  // Rows: plain text, one backspace, backspaces past the start, enter.
  const Case cases[] = {{"ab", "ab", 0}, {"\b", "a", 0}, {"\b\b\bxy", "xy", 0}, {"z\n", "xyz", 1}};
  // Each row goes on from the text the last one left: "ab", then "a", then three backspaces that
  // stop at the empty text before "xy" is added, then "xyz". The newline ends the edit and is not
  // stored. The ends column is a running total.
  for (const Case& c : cases) {
    world.input().TypeText(c.typed);
    world.Frames(1);
    EXPECT_EQ(a->text, c.text) << c.typed;
    EXPECT_EQ(ended.size(), c.ends) << c.typed;
  }
  EXPECT_EQ(ended, std::vector<std::string>{"xyz"});
}

TEST_F(TypedTextTest, TextGoesToTheFieldSelectedWhenItArrivesAndKeepsItsLimit) {
  ASSERT_TRUE(UiPointer::Focus(a));
  // The second focus takes the selection away from FieldA, so the text typed next belongs to
  // FieldB alone.
  ASSERT_TRUE(UiPointer::Focus(b));
  world.input().TypeText("12345");
  world.Frames(1);
  EXPECT_EQ(a->text, "");
  // Five characters arrive together and the first three are kept; the limit cuts the text and does
  // not refuse it whole.
  EXPECT_EQ(b->text, "123");
}

TEST_F(TypedTextTest, NothingIsTypedWithoutAFocusedFieldOrWithInputOff) {
  EXPECT_FALSE(UiPointer::TextFieldFocused());
  world.input().TypeText("lost");
  world.Frames(1);
  // Text typed with no field selected is dropped. It does not turn up after the focus below
  // either, as the last check shows.
  EXPECT_EQ(a->text, "");
  ASSERT_TRUE(UiPointer::Focus(a));
  // Switching off the event system's object is what turns input off here: FieldA was focused just
  // before, yet no field counts as focused afterwards.
  world.FindObject("EventSystem")->SetActive(false);
  EXPECT_FALSE(UiPointer::TextFieldFocused());
  world.input().TypeText("off");
  world.Frames(1);
  EXPECT_EQ(a->text, "");
}

}  // namespace
