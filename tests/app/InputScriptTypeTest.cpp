// The input script's `type` lines: the path and the text to the end of the
// line, refused without a path or a text, and handed over when due.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/InputInjector.h"

using bombrun::InputEvent;

TEST(InputScriptTypeTest, TheTextRunsToTheEndOfTheLine) {
  std::vector<InputEvent> events;
  std::string error;
  // Unlike on other lines, a hash sign here belongs to the text. The carriage return of a Windows
  // line ending does not, and neither do the extra spaces before the path or between path and
  // text.
  ASSERT_TRUE(
      bombrun::ParseInputScript("1.0 type /HUD/Field Kite 42 # no comment\r\n2 type  /A/B   x\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].action, "type");
  EXPECT_EQ(events[0].text, "/HUD/Field");
  EXPECT_EQ(events[0].typed, "Kite 42 # no comment");
  EXPECT_EQ(events[1].text, "/A/B");
  EXPECT_EQ(events[1].typed, "x");
}

TEST(InputScriptTypeTest, ALineWithoutAPathOrATextIsRefused) {
  // In turn: a path without text, neither of them, a path that lacks its leading slash, and a text
  // of nothing but spaces.
  for (const char* line : {"1 type /HUD/Field", "1 type", "1 type HUD/Field text", "1 type /HUD/Field   "}) {
    SCOPED_TRACE(line);
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_FALSE(bombrun::ParseInputScript(line, events, error));
    // Just the line number is checked, so the rest of the message may be reworded freely.
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

TEST(InputScriptTypeTest, TheTypeHandlerGetsThePathAndTheTextWhenDue) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(bombrun::ParseInputScript("0.5 type /P/Field abc\n", events, error));
  bombrun::InputScriptPlayer player(std::move(events), nullptr);
  std::vector<std::pair<std::string, std::string>> typed;
  player.SetTypeHandler([&](const std::string& path, const std::string& text) {
    typed.emplace_back(path, text);
    return true;
  });
  eng::InputInjector input;
  player.Apply(0.4, input);
  EXPECT_TRUE(typed.empty());
  // An event is due at its exact time, not only after it. The call at 0.4 must leave it waiting,
  // and this one must hand it over once.
  player.Apply(0.5, input);
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], (std::pair<std::string, std::string>{"/P/Field", "abc"}));
}
