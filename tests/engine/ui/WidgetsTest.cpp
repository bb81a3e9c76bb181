/*
 * Loads small canvases from JSON, drives a slider, a text field, a toggle and buttons through
 * pointer helpers or setters, and checks values, change callbacks and drawn colours. The fixture
 * tests start from one scene that SetUp loads anew for each of them; the button test loads its
 * own, because it needs a label child and a CanvasGroup. Widgets are looked up by object name, so
 * the names in the JSON and in the Find calls must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiPointer.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

using namespace eng;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The area stretches over the slider's 400 x 40 rect, and the fill starts with both x anchors
    // at 0 and no size of its own, so its width comes from anchorMax.x alone.
    world.Load(R"({"objects": [
      {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
        {"id": "s", "name": "Slider", "rect": {"pos": [0, 300], "size": [400, 40]},
         "components": [{"type": "Slider", "fields": {"fillRect": {"ref": "fill"}}}],
         "children": [{"id": "area", "name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
           "components": [{"type": "Image"}],
           "children": [{"id": "fill", "name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0]}}]}]},
        {"id": "f", "name": "Field", "rect": {"pos": [0, 0], "size": [300, 60]},
         "components": [{"type": "Image"}, {"type": "InputField"}]},
        {"id": "t", "name": "Toggle", "rect": {"pos": [0, -300], "size": [60, 60]},
         "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": false}}]}]}]})");
    // A fatal failure in SetUp makes gtest skip the test body. The streamed front() is evaluated
    // only on failure, when the list has an entry.
    ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  }
  eng::testing::World world;
};

TEST_F(WidgetsTest, SliderClampsRoundsAndMovesTheFill) {
  auto* s = world.Find<Slider>("Slider");
  std::vector<float> changes;
  s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  };
  // The tie 2.5 goes to the even 2, and 0 in the range 1..5 is raised to 1. NaN ends at the
  // minimum 0, not at the 1 that the case before it left behind.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},
      {0, 1, false, -3, 0},        {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.6f, 4},      {0, 10, true, 2.5f, 2},
      {1, 5, true, 0, 1},          {0, 10, false, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    // The limits and the rounding flag go in before the value, because set_value fits the new
    // value to them.
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->set_value(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expect) << c.set;
    // The fill's right anchor is the value's share of the range: 3.4 in 0..10 rounds to 3 and
    // gives 0.3, while the minimum gives 0.
    EXPECT_FLOAT_EQ(world.Find<RectTransform>("Fill")->anchorMax().x, (c.expect - c.min) / (c.max - c.min)) << c.set;
  }
  // The loop above has filled the list, so it is emptied first; setting the value it already has
  // must not call the listener.
  changes.clear();
  s->set_value(s->value());
  EXPECT_TRUE(changes.empty());
}

TEST_F(WidgetsTest, PressOnTheSliderSetsTheValueUnderThePointer) {
  auto* s = world.Find<Slider>("Slider");
  s->maxValue = 100;
  // The slider is centred at x = 540 and is 400 wide, so its left edge is at 340. A press at 640
  // is 300 / 400 = 0.75 of the way along, which is 75 of 100.
  UiPointer::Down(Vec2(540 + 100, 960 + 300));
  EXPECT_FLOAT_EQ(s->value(), 75);
}

TEST_F(WidgetsTest, BoolFieldAcceptsOneCharacterZeroOrOne) {
  auto* field = world.Find<InputField>("Field");
  // The validator sees the text before the insertion and returns the character to insert, or '\0'
  // to drop it. Once the field holds a character, whatever follows is dropped.
  field->onValidateInput = [](const std::string& text, int index, char c) -> char {
    if (index > 0 || !text.empty()) return '\0';
    return c == '0' || c == '1' ? c : '\0';
  };
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  struct Case {
    const char* typed;
    const char* expect;
  };
  for (Case c : {Case{"1", "1"}, Case{"10", "1"}, Case{"x", ""}, Case{"2", ""}, Case{"x0", "0"}, Case{"01", "0"}}) {
    // This empties the string directly and raises no change event, so the list below holds no
    // empty entries.
    field->text.clear();
    ASSERT_TRUE(UiPointer::Type(field, c.typed)) << c.typed;
    EXPECT_EQ(field->text, c.expect) << c.typed;
  }
  // "1", "10", "x0" and "01" add one entry each, for the one character accepted; "x" and "2" add
  // none, as a dropped character is not a change.
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "1", "0", "0"}));
}

TEST_F(WidgetsTest, TypingIsBlockedWithTheEventSystemOff) {
  auto* field = world.Find<InputField>("Field");
  // Type reports false and leaves the text alone when the event system's object is inactive.
  world.FindObject("EventSystem")->SetActive(false);
  EXPECT_FALSE(UiPointer::Type(field, "abc"));
  EXPECT_EQ(field->text, "");
}

TEST_F(WidgetsTest, ToggleFlipsOnClick) {
  auto* t = world.Find<Toggle>("Toggle");
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  UiPointer::Click(t->gameObject());
  UiPointer::Click(t->gameObject());
  // Two clicks have brought the toggle back to off, so this sets the value it already has and adds
  // no third entry.
  t->set_isOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace

TEST(ButtonStateTest, AButtonThatCannotBePressedIsDrawnWithItsDisabledTint) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "c", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "b", "name": "Buy", "rect": {"size": [200, 80]},
       "components": [{"type": "Image", "fields": {"color": [0.2, 0.8, 0.4, 1]}}, {"type": "Button"}],
       "children": [{"id": "l", "name": "Label", "components": [{"type": "Text", "fields": {"text": "100"}}]}]},
      {"id": "g", "name": "Group", "components": [{"type": "CanvasGroup", "fields": {"interactable": false}}], "children": [
        {"id": "gb", "name": "Inside", "rect": {"size": [200, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})");
  ASSERT_TRUE(world.LogTexts(LogType::Error).empty()) << world.LogTexts(LogType::Error).front();
  auto* button = world.Find<Button>("Canvas/Buy");
  auto* image = world.Find<Image>("Canvas/Buy");
  auto* label = world.Find<Text>("Canvas/Buy/Label");
  ASSERT_TRUE(button && image && label);
  const Color green(0.2f, 0.8f, 0.4f, 1);
  const Color dim = button->disabledColor;
  EXPECT_LT(dim.a, 1.f) << "the default tint fades the button";
  struct Case {
    bool interactable, componentOn;
    Color want;
  };
  // The tint is multiplied into the image colour while the button is enabled but not interactable.
  // With the component itself off, the third case draws plain green again although interactable is
  // still false.
  for (Case c : {Case{true, true, green}, Case{false, true, green * dim}, Case{false, false, green}}) {
    SCOPED_TRACE(std::to_string(c.interactable) + std::to_string(c.componentOn));
    button->interactable = c.interactable;
    button->set_enabled(c.componentOn);
    const Color drawn = image->drawnColor();
    EXPECT_FLOAT_EQ(drawn.r, c.want.r);
    EXPECT_FLOAT_EQ(drawn.g, c.want.g);
    EXPECT_FLOAT_EQ(drawn.a, c.want.a);
    // The tint reaches the button's own image and is not passed down to its child text.
    EXPECT_EQ(label->drawnColor(), Color(1, 1, 1, 1)) << "the label keeps its colour";
  }
  // A group that takes no input makes its buttons look unpressable too.
  EXPECT_EQ(world.Find<Image>("Canvas/Group/Inside")->drawnColor(), Color(1, 1, 1, 1) * dim);
}
