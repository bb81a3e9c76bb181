/*
 * Drives a small popup scene through PopupManager and checks what is open, which layer background
 * is lit and when rewards arrive. Each test gets its own world from the fixture and moves time
 * forward by hand with Seconds or Frames, so the checks before and after such a step pin down the
 * timing of scale-ins, particle flights and delayed reports. The reward tests call the panel's
 * grant method directly in place of a video, then follow the result to the stored amount or the
 * item and on to the OnClick callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DebugModeProtection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/PopupNeedBricksPanel.h"
#include "gameui/PopupNeedCardsPanel.h"
#include "gameui/UIEffectManager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// The manager with one alert, the two need-currency popups and a tooltip;
// each layer root carries its background image. A brick emitter lets the
// need-bricks reward land.
constexpr const char* kScene = R"({"objects": [
  {"id": "Plugins", "components": [{"type": "pluginScript"}]},
  {"id": "Store", "components": [{"type": "IapDataSaver", "fields": {"iapData": {"skipItsCount": 1}}}]},
  {"id": "Counter", "transform": {"p": [0, 300, 0]}},
  {"id": "BrickFx", "components": [
    {"type": "ParticleSystem", "fields": {
      "main": {"loop": false, "duration": 0.2, "startLifetime": 10, "startSpeed": 0, "playOnAwake": false},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}},
    {"type": "UIParticle", "fields": {
      "particleAttractedCalls": [{"target": {"ref": "Effects"}, "method": "AddBrick"}],
      "finishedCalls": [{"target": {"ref": "Effects"}, "method": "BricksParticlePlayFinished"}]}},
    {"type": "UIParticleAttractor", "fields": {"duration": 0.5, "target": {"ref": "BrickFx#UIParticle"}}}]},
  {"id": "Effects", "components": [{"type": "UIEffectManager", "fields": {"brickParticle": {"ref": "BrickFx#UIParticle"}}}]},
  {"id": "Popups", "components": [{"type": "PopupManager", "fields": {
    "uiEffectManager": {"ref": "Effects"},
    "topPopups": [{"ref": "PopupNoInternet#Alert"}],
    "secondPopups": [{"ref": "PopupNeedBricks"}, {"ref": "PopupNeedCards"}],
    "toolTipPopups": [{"ref": "ToolTipMoney"}],
    "topPopupsParent": {"ref": "Top"}, "secondPopupsParent": {"ref": "Second"}}}],
   "children": [
    {"id": "Top", "components": [{"type": "Image", "enabled": false}], "children": [
      {"id": "PopupNoInternet", "active": false, "components": [{"type": "Alert", "fields": {"okButton": {"ref": "Ok#Button"}}}],
       "children": [{"id": "Ok", "components": [{"type": "Button"}]}]}]},
    {"id": "Second", "components": [{"type": "Image", "enabled": false}], "children": [
      {"id": "PopupNeedBricks", "active": false, "components": [{"type": "PopupNeedBricksPanel", "fields": {
         "skipItObj": {"ref": "BrickSkip"}, "_particleTarget": {"ref": "Counter"}}}],
       "children": [{"id": "BrickSkip", "active": false}]},
      {"id": "PopupNeedCards", "active": false, "components": [{"type": "PopupNeedCardsPanel"}]}]},
    {"id": "ToolTipMoney", "active": false, "components": [{"type": "CanvasGroup"}]}]}]})";

// The pointers refer to objects that live in the loaded scene, so they are usable only while
// `world` exists and are not the fixture's to delete.
class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kScene);
    // A fatal failure in SetUp keeps the test body from running. The message calls front() only
    // when the assertion fails, which means the list has an entry.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    manager = PopupManager::Instance();
    ASSERT_NE(manager, nullptr);
    top = world.Find<Image>("Top");
    second = world.Find<Image>("Second");
  }
  // Both images are disabled in the scene, so a true result means that opening a popup switched
  // the background on.
  bool TopOn() const { return top->enabled(); }
  bool SecondOn() const { return second->enabled(); }

  eng::testing::World world;
  PopupManager* manager = nullptr;
  Image* top = nullptr;
  Image* second = nullptr;
};

TEST_F(PopupManagerTest, OpeningTwiceAndClosingOnceLeavesNothingOpenAndTheBackgroundOff) {
  auto* first = manager->Show<PopupNeedBricksPanel>(PopupManager::PopupType::PopupNeedBricks);
  // The second Show hands back the panel that is already open and the count stays at 1, which is
  // why one Hide is enough below.
  auto* again = manager->Show<PopupNeedBricksPanel>(PopupManager::PopupType::PopupNeedBricks);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_TRUE(SecondOn());
  EXPECT_EQ(manager->openSecondCount(), 1);
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1.f);
  manager->Hide(PopupManager::PopupType::PopupNeedBricks);
  EXPECT_FALSE(manager->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  EXPECT_FALSE(SecondOn());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // Unknown or closed keys do nothing.
  EXPECT_EQ(manager->Show(PopupManager::PopupType::IAPOfferAll), nullptr);
  manager->Hide(PopupManager::PopupType::PopupNeedBricks);
}

TEST_F(PopupManagerTest, EachLayerKeepsItsBackgroundWhileOneOfItsPopupsIsOpen) {
  // The two popups sit in different layers. Closing the alert must leave the second background
  // lit, and later closing the cards popup must leave the top one lit.
  manager->Show(PopupManager::PopupType::PopupNeedCards);
  manager->Alert(PopupManager::PopupType::PopupNoInternet);
  EXPECT_TRUE(TopOn());
  EXPECT_TRUE(SecondOn());
  auto* ok = world.Find<Button>("Ok");
  EXPECT_FALSE(ok->interactable);  // until the scale-in ends
  world.Seconds(0.5f);
  EXPECT_TRUE(ok->interactable);
  // The alert closes through its own button listener; the test makes no Hide call for it.
  ok->onClick.Invoke();  // the player presses OK
  EXPECT_FALSE(TopOn());
  EXPECT_TRUE(SecondOn());
  EXPECT_FALSE(world.FindObject("PopupNoInternet")->activeSelf());

  manager->Alert(PopupManager::PopupType::PopupNoInternet);
  manager->Hide(PopupManager::PopupType::PopupNeedCards);
  EXPECT_FALSE(SecondOn());
  EXPECT_TRUE(TopOn());
}

TEST_F(PopupManagerTest, TheBrickVideoRewardCreditsFiftyInTenParticlesAndReportsAfterLanding) {
  // The starting amount for the sum checked below: 300 + 50 = 350.
  Prefs::SetInt("brickNoPref", 300);
  auto* panel = manager->Show<PopupNeedBricksPanel>(PopupManager::PopupType::PopupNeedBricks);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(world.FindObject("BrickSkip")->activeSelf());  // a ticket is held
  std::vector<PopupNeedBricksPanel::OnClickType> reports;
  // The callback holds `reports` by reference, so it must not run after the test body has ended.
  panel->OnClick = [&](PopupNeedBricksPanel::OnClickType t) { reports.push_back(t); };
  panel->GrantMultiplyRv(true);
  // Two frames are enough for the bricks to appear but not to land. The scene's burst emits a
  // single particle, so the count of ten comes from the grant.
  world.Frames(2);
  EXPECT_TRUE(manager->IsOpen(PopupManager::PopupType::PopupNeedBricks));  // stays until landed
  EXPECT_EQ(world.Find<ParticleSystem>("BrickFx")->particleCount(), 10);
  // Leaves ample time for the attractor's 0.5 s flight; the amount, the report and the closing are
  // all checked after it.
  world.Seconds(2);
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 350);
  EXPECT_EQ(reports,
            std::vector<PopupNeedBricksPanel::OnClickType>{PopupNeedBricksPanel::OnClickType::GetSomeBricksByRv});
  EXPECT_FALSE(manager->IsOpen(PopupManager::PopupType::PopupNeedBricks));
  // A grant with false pays nothing, so the amount stays at 350 however long the world runs on.
  panel->GrantMultiplyRv(false);
  world.Seconds(2);
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 350);
}

TEST_F(PopupManagerTest, TheCardVideoRewardGrantsExactlyOneCardAndReportsTwoSecondsLater) {
  GameObject* itemObject = new GameObject("Jet");
  auto* item = itemObject->AddComponent<ArmoryItem>();
  item->currentCard = 4;
  auto* panel = manager->Show<PopupNeedCardsPanel>(PopupManager::PopupType::PopupNeedCards);
  ASSERT_NE(panel, nullptr);
  // The item has to be set before the grant, since its currentCard is what the reward raises, here
  // from 4 to 5.
  panel->set_ItemData(item);
  int reports = 0;
  panel->OnClick = [&](PopupNeedCardsPanel::OnClickType t) {
    EXPECT_EQ(t, PopupNeedCardsPanel::OnClickType::GetSomeCardByRv);
    ++reports;
  };
  panel->GetSomeCardByRv();
  EXPECT_FALSE(manager->IsOpen(PopupManager::PopupType::PopupNeedCards));  // closed before the video
  // The panel is already closed at this point, yet the grant still reaches the item. The card is
  // added at once and only the report waits.
  panel->GrantMultiplyRv(true);
  EXPECT_EQ(item->currentCard, 5);
  // Brackets the delay: at 1.9 s nothing is reported, and at 1.9 + 0.2 = 2.1 s exactly one report
  // has come.
  world.Seconds(1.9f);
  EXPECT_EQ(reports, 0);
  world.Seconds(0.2f);
  EXPECT_EQ(reports, 1);
}

TEST_F(PopupManagerTest, TheMoneyTooltipScalesInStaysThreeSecondsAndFadesOut) {
  manager->ToolTip(PopupManager::PopupType::ToolTipMoney, Vec3(10, 40, 0));
  GameObject* tip = world.FindObject("ToolTipMoney");
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_EQ(tip->transform()->position(), Vec3(10, 40, 0));
  // The scale-in comes on top of the three-second stay, so the tip is still fully opaque at 3.2 s.
  // At 3.2 + 0.4 = 3.6 s the fade is over and the object inactive.
  world.Seconds(3.2f);
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_FLOAT_EQ(tip->GetComponent<CanvasGroup>()->alpha, 1.f);
  world.Seconds(0.4f);
  EXPECT_FALSE(tip->activeSelf());
  // No check follows: an unknown name only has to get through without a crash.
  manager->ToolTip("NoSuchTip", Vec3(0, 0, 0));
}

TEST_F(PopupManagerTest, KeyYOpensACrateOnlyInAnUnlockedSession) {
  // The unlock state is static and outlives the world, so it is reset here and again at the end to
  // keep other tests in the process unaffected.
  DebugModeProtection::ResetSessionState();
  auto* hud = world.FindObject("Counter")->AddComponent<IngameUI>();
  // The crate flag is read from `hud`, so it has to be the very object that IngameUI::Instance
  // leads to.
  ASSERT_EQ(IngameUI::Instance.get(), hud);
  world.input().KeyDown(KeyCode::Y);
  world.Frames(1);
  // Releasing the key and running a frame makes the later KeyDown a new press instead of a key
  // still held.
  world.input().KeyUp(KeyCode::Y);
  world.Frames(1);
  EXPECT_FALSE(hud->isLootBoxOpened) << "a player's keyboard does nothing";
  world.FindObject("Counter")->AddComponent<DebugModeProtection>()->PasswordProtectionClosed(true);
  world.input().KeyDown(KeyCode::Y);
  world.Frames(1);
  EXPECT_TRUE(hud->isLootBoxOpened);
  DebugModeProtection::ResetSessionState();
}

}  // namespace
