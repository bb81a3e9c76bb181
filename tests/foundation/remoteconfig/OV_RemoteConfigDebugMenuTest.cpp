/*
 * Checks an in-game menu that lists local configuration entries, checks typed characters against
 * each entry's type and saves edits as overrides. The fixture loads the project's own helper
 * template; the menu starts hidden, and its rows appear when it is first shown. From there a test
 * can type into a row, save, and read the outcome through the helper, the local list and the
 * property holder. The last two tests start from a missing local list and from a template without
 * the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigDebugMenu.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

const std::string kWarning = "You have entered an invalid character. Please enter ";

// The shipped helper template (with its local list and menu) and an event
// system, as the common canvas and the scenes give them.
class RemoteConfigDebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"({"objects": [
        {"id": "es", "name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"id": "rc", "template": "RemoteConfig/OV_RemoteConfigHelper"},
        {"id": "ab", "name": "ABmanager", "components": [{"type": "ABmanager"}]}]})");
    // The streamed front() is evaluated only when the assertion fails, so it is not called on an
    // empty list.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    helper = OV_RemoteConfigHelper::Instance.get();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->HasDebugMenuInstance());
    // The menu is inactive at this point, so the search has to include inactive objects.
    menu = Object::FindObjectOfType<OV_RemoteConfigDebugMenu>(true);
    ASSERT_NE(menu, nullptr);
  }

  InputField* FieldOf(const std::string& key) const {
    // The list is an optional that stays empty until the menu is first shown, so call this only
    // after showing it.
    for (const auto& [label, field] : *menu->debugMenuList())
      if (label && label->text == key) return field.get();
    return nullptr;
  }
  Text* Warning() const { return menu->warningMessage.get(); }

  // Built with the project's data so that the template named in SetUp can be found.
  eng::testing::World world{test_support::ProjectDataConfig()};
  OV_RemoteConfigHelper* helper = nullptr;
  OV_RemoteConfigDebugMenu* menu = nullptr;
};

TEST_F(RemoteConfigDebugMenuTest, TheMenuStartsHiddenAndShowsOneRowPerLocalEntryWithTheLocalValue) {
  EXPECT_FALSE(helper->IsDebugMenuVisible());
  EXPECT_EQ(menu->gameObject()->scene().name(), "DontDestroyOnLoad");
  EXPECT_FALSE(menu->useRemoteConfigToggle->gameObject()->activeSelf());
  EXPECT_FALSE(Warning()->gameObject()->activeSelf());

  world.sdk().remoteValues["eco_set"] = "5";  // the menu shows the local value, not the merged one
  helper->ToggleDebugMenuVisibility();
  ASSERT_TRUE(helper->IsDebugMenuVisible());
  world.Frames(1);  // the rows of the first filling are gone at the end of the frame
  const auto& entries = helper->LocalConfig()->parameterList;
  ASSERT_TRUE(menu->debugMenuList().has_value());
  ASSERT_EQ(menu->debugMenuList()->size(), entries.size());
  ASSERT_EQ(menu->parameterListParentObject->childCount(), static_cast<int>(entries.size()));
  Transform* ecoRow = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ((*menu->debugMenuList())[i].first->text, entries[i].parameterName);
    EXPECT_EQ((*menu->debugMenuList())[i].second->text, entries[i].parameterValue);
    // Rows stand in the order of the entries, so the child at index i belongs to entry i.
    if (entries[i].parameterName == "eco_set") ecoRow = menu->parameterListParentObject->GetChild(static_cast<int>(i));
  }
  ASSERT_NE(ecoRow, nullptr);
  EXPECT_EQ(ecoRow->Find("ParameterValue")->gameObject()->GetComponent<InputField>()->text, "2");
  EXPECT_EQ(ecoRow->Find("ParameterValueType")->gameObject()->GetComponent<Text>()->text, "Int");
  EXPECT_EQ(ecoRow->Find("ParameterDes")->gameObject()->GetComponent<Text>()->text, "eco_set(Int)");

  helper->SetDebugMenuVisible(false);
  EXPECT_FALSE(helper->IsDebugMenuVisible());
}

TEST_F(RemoteConfigDebugMenuTest, TheHiddenMenuBuildsItsRowsOnlyWhenFirstShown) {
  EXPECT_FALSE(menu->debugMenuList().has_value());
  EXPECT_EQ(menu->parameterListParentObject->childCount(), 0);
  // Passing frames must not build the rows; showing the menu does.
  world.Frames(2);
  EXPECT_EQ(menu->parameterListParentObject->childCount(), 0);
  helper->SetDebugMenuVisible(true);
  ASSERT_TRUE(menu->debugMenuList().has_value());
  EXPECT_EQ(menu->debugMenuList()->size(), helper->LocalConfig()->parameterList.size());
  EXPECT_EQ(menu->parameterListParentObject->childCount(),
            static_cast<int>(helper->LocalConfig()->parameterList.size()));
}

TEST_F(RemoteConfigDebugMenuTest, TypedCharactersAreCheckedByTheEntryType) {
  helper->SetDebugMenuVisible(true);
  struct Case {
    const char* key;  // a row of the shipped list and its type
    const char* typed;
    const char* text;
    std::string warning;  // empty: the warning line is hidden
  };
  // Characters are judged one by one. In "4x" the 4 stays and the x is refused. A boolean takes a
  // single 0 or 1, so the 0 of "10" is refused. The text samples accept digits, letters, dots,
  // commas, semicolons and an underscore after other characters, but refuse a hyphen and an
  // underscore in first place.
  const Case cases[] = {
      {"eco_set", "12", "12", ""},
      {"eco_set", "4x", "4", kWarning + "Integer value "},
      {"eco_set", "-5", "5", ""},  // the accepted 5 clears the warning of the refused sign
      {"show_base_interval", "1.5", "1.5", ""},
      {"show_base_interval", "1,", "1", kWarning + "Float value "},
      {"new_iaps", "1", "1", ""},
      {"new_iaps", "10", "1", kWarning + "Bool value (0 or 1)"},
      {"new_iaps", "2", "", kWarning + "Bool value (0 or 1)"},
      {"boss_hp_mult_eb", "1.5,2;3_x", "1.5,2;3_x", ""},
      {"boss_hp_mult_eb", "ab-", "ab", kWarning + "String value "},
      {"boss_hp_mult_eb", "_", "", kWarning + "String value "},
  };
  for (const Case& c : cases) {
    InputField* field = FieldOf(c.key);
    ASSERT_NE(field, nullptr) << c.key;
    // Emptied directly, so the row's shown value and the text of earlier cases do not mix with the
    // typed characters.
    field->text.clear();
    field->ProcessText(c.typed);
    SCOPED_TRACE(std::string(c.key) + " typed '" + c.typed + "'");
    EXPECT_EQ(field->text, c.text);
    // One warning line serves all rows, so it reflects the last character typed in any of them.
    EXPECT_EQ(Warning()->text, c.warning);
    EXPECT_EQ(Warning()->gameObject()->activeSelf(), !c.warning.empty());
  }
}

TEST_F(RemoteConfigDebugMenuTest, SavingOverridesTheEditedRowsHidesTheMenuAndRaisesReadyEachTime) {
  int raised = 0;
  OV_RemoteConfigHelper::OnRemoteReady += [&] { ++raised; };
  ABmanager* ab = ABmanager::Instance.get();
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->EcoSet(), 2);
  world.sdk().remoteValues["eco_set"] = "5";
  EXPECT_EQ(ab->EcoSet(), 5);

  helper->SetDebugMenuVisible(true);
  // The backspace removes the shown 2 before the 3 is typed; without it the old digit would stay
  // in the field.
  FieldOf("eco_set")->ProcessText("\b3");
  world.Frames(1);
  ASSERT_TRUE(world.Click("/OV_RemoteConfigDebugMenu(Clone)/SaveButton"));
  EXPECT_FALSE(helper->IsDebugMenuVisible());
  EXPECT_EQ(raised, 1);
  std::string value;
  ASSERT_TRUE(helper->TryGetRuntimeOverride("eco_set", value));
  EXPECT_EQ(value, "3");
  EXPECT_FALSE(helper->TryGetRuntimeOverride("level_loop_eb", value));  // not edited
  // Saving also writes to the local list, which is where the menu takes its values from when shown
  // again.
  EXPECT_EQ(helper->LocalConfig()->Find("eco_set")->parameterValue, "3");
  EXPECT_EQ(ab->EcoSet(), 3);  // the override wins over the remote value

  // Shown again, the menu lists the saved value; a second save raises again.
  helper->SetDebugMenuVisible(true);
  EXPECT_EQ(FieldOf("eco_set")->text, "3");
  EXPECT_TRUE(menu->changedKeys().empty());
  // With no edited keys this save has nothing new to store, yet it still raises, and the earlier
  // override stays in force.
  menu->SaveNewValuesAndTriggerRemoteReady();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(ab->EcoSet(), 3);
}

TEST(RemoteConfigDebugMenuFaults, WithoutALocalListTheMenuWarnsAndSavingStopsWithoutRaising) {
  eng::testing::World world{test_support::ProjectDataConfig()};
  // No localConfig field is given, so the menu has no entries to list and warns during the load.
  world.Load(R"({"objects": [{"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper",
      "fields": {"debugMenuPrefab": {"template": "RemoteConfig/OV_RemoteConfigDebugMenu"}}}]}]})");
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"OV_RemoteConfigDebugMenu:: localConfig is null."});
  int raised = 0;
  OV_RemoteConfigHelper::OnRemoteReady += [&] { ++raised; };
  auto* menu = Object::FindObjectOfType<OV_RemoteConfigDebugMenu>(true);
  ASSERT_NE(menu, nullptr);
  menu->SaveNewValuesAndTriggerRemoteReady();
  // The load's warning is still in the log, so the newest entry is the one to compare.
  EXPECT_EQ(world.LogTexts(LogType::Warning).back(), "OV_RemoteConfigDebugMenu:: debugMenuList is not initialized.");
  EXPECT_EQ(raised, 0);
}

TEST(RemoteConfigDebugMenuFaults, ATemplateWithoutTheMenuIsLoggedAndItsObjectStaysHidden) {
  eng::testing::World world;
  world.AddFile("templates/plain.tpl.json", R"({"root": {"id": "p", "name": "Plain"}})");
  world.Load(R"({"objects": [{"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper",
      "fields": {"debugMenuPrefab": {"template": "plain"}}}]}]})");
  EXPECT_EQ(
      world.LogTexts(LogType::Warning),
      std::vector<std::string>{"OV_RemoteConfigHelper:: debugMenuPrefab has no OV_RemoteConfigDebugMenu component."});
  // The object is still created from the template. It has to be inactive already, and asking the
  // helper to show the menu must leave it so, since the helper holds no menu instance.
  GameObject* created = world.FindObject("Plain(Clone)");
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->activeSelf());
  auto* helper = OV_RemoteConfigHelper::Instance.get();
  EXPECT_FALSE(helper->HasDebugMenuInstance());
  helper->SetDebugMenuVisible(true);
  EXPECT_FALSE(created->activeSelf());
}

}  // namespace
