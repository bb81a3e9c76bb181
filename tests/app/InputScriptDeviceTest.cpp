// The device lines of the input script: what the phone and the publisher's
// SDK report during a scripted run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/InputInjector.h"

using bombrun::InputEvent;

// Checks that device lines are parsed into events, handed to the device handler in script order
// once their time has come, and refused with a precise message when malformed. The playing tests
// give the parsed events to an InputScriptPlayer and collect what its handler receives as action
// and text joined by a space; the last test looks only at the parser's answer and error.
TEST(InputScriptDeviceTest, DeviceLinesParseAndReachTheHandlerWhenDue) {
  const std::string text =
      "0.1 fetch ok\n0.1 fetch fail\n0.2 video ready\n0.2 video none\n0.2 video watched\n0.2 video skipped\n"
      "0.3 interstitial shows\n0.3 interstitial none\n0.4 clock +3600\n0.4 clock -60.5\n0.5 pause\n0.6 resume\n";
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(bombrun::ParseInputScript(text, events, error)) << error;
  // Ends the test on a wrong count, since events[8] and events[9], the two clock lines, are read
  // next.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[8].seconds, 3600);
  EXPECT_EQ(events[9].seconds, -60.5);

  std::vector<std::string> seen;
  bombrun::InputScriptPlayer player(events, nullptr);
  player.SetDeviceHandler([&](const InputEvent& e) { seen.push_back(e.action + " " + e.text); });
  eng::InputInjector input;
  // At 0.25 only the six lines timed 0.1 and 0.2 are due.
  player.Apply(0.25, input);
  EXPECT_EQ(seen, (std::vector<std::string>{"fetch ok", "fetch fail", "video ready", "video none", "video watched",
                                            "video skipped"}));
  player.Apply(1, input);
  // Twelve in all, so the first six were not handed over a second time.
  EXPECT_EQ(seen.size(), 12u);
  // A resume line has no argument: its text is empty and only the joining space is left.
  EXPECT_EQ(seen.back(), "resume ");
  EXPECT_TRUE(player.done());
}

TEST(InputScriptDeviceTest, NetworkLinesTellWhatInternetTheDeviceReports) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(bombrun::ParseInputScript("0.1 network none\n0.2 network wifi\n0.3 network mobile\n", events, error))
      << error;
  std::vector<std::string> seen;
  bombrun::InputScriptPlayer player(events, nullptr);
  player.SetDeviceHandler([&](const InputEvent& e) { seen.push_back(e.action + " " + e.text); });
  eng::InputInjector input;
  player.Apply(1, input);
  EXPECT_EQ(seen, (std::vector<std::string>{"network none", "network wifi", "network mobile"}));
}

TEST(InputScriptDeviceTest, ABadDeviceLineIsRefusedWithItsLineNumberAndWhy) {
  struct Case {
    std::string line, why;
  };
  for (const Case& c :
       {Case{"1 fetch", "fetch expects ok or fail"}, Case{"1 fetch maybe", "fetch expects ok or fail, not 'maybe'"},
        Case{"1 video later", "video expects ready or none or watched or skipped, not 'later'"},
        Case{"1 interstitial", "interstitial expects shows or none"},
        Case{"1 network off", "network expects none or wifi or mobile, not 'off'"},
        Case{"1 clock 60", "clock expects +SECONDS or -SECONDS"},
        Case{"1 clock +soon", "clock expects +SECONDS or -SECONDS"}, Case{"1 pause now", "pause takes no argument"}}) {
    std::vector<InputEvent> events;
    std::string error;
    // The comment line put first shows that such lines are counted too, which makes the bad line
    // number 2.
    EXPECT_FALSE(bombrun::ParseInputScript("# header\n" + c.line + "\n", events, error)) << c.line;
    EXPECT_EQ(error, "input script line 2: " + c.why);
  }
}
