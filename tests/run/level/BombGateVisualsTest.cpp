// A bomb gate with enhanced feedbacks on shows one broken piece more per hit,
// plays its big-hit burst from the third hit on and hides the pieces again
// when its shake turns back; with the feature off it makes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/testing/World.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/level/rings.h"
#include "run/level/ringvalues.h"

using namespace eng;

namespace {

using Func = ringvalues::Func;

// Builds a gate from template, asset and scene text written into a test world, then hits it and
// reads its broken pieces, burst, hit step and pending reset. Gate must run first, since it
// registers the files, forces the feature switch and loads the scene; SetMethod then decides by
// the gate's kind whether visuals are made. Hits come either straight through AddValue, with no
// time passing, or through Shoot, where the shake runs as the world advances. The switch is shared
// by the whole process, so it is released after each test.
class BombGateVisualsTest : public ::testing::Test {
 protected:
  void TearDown() override { EnhancedFeedbacks::SetForceEnabled(std::nullopt); }

  // A gate whose config places a disk of `pieces` pieces and a burst.
  static rings* Gate(eng::testing::World& world, bool enhanced, bool enable = true, int pieces = 4) {
    // The pieces become a JSON list, with a comma before each one but the first; a gate's number
    // of pieces comes only from this template.
    std::string children;
    for (int i = 0; i < pieces; ++i)
      children += std::string(i ? "," : "") + R"({"id": "p)" + std::to_string(i) + R"(", "name": "Piece)" +
                  std::to_string(i) + "\"}";
    // The files are added before the load because the scene refers to the asset, and the asset to
    // both templates.
    world.AddFile("templates/disk.tpl.json", R"({"root": {"id": "d", "name": "Disk", "children": [)" + children + "]}}");
    // The burst does not play on awake, so a playing burst has been started by a hit.
    world.AddFile("templates/big.tpl.json", R"({"root": {"id": "fx", "name": "Big", "components": [
        {"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]}})");
    // No scale is given for the burst, which leaves its default to be checked, while the disk's
    // position, rotation and scale are all set away from the usual values.
    world.AddFile("assets/bombvis.asset.json", std::string(R"({"type": "BombRingVisualConfig", "fields": {"_enable": )") +
                                                    (enable ? "true" : "false") + R"(,
        "_brokenDiskPrefab": {"template": "templates/disk"}, "_brokenDiskLocalPosition": [0, 1, 2],
        "_brokenDiskLocalRotation": [0, 90, 0], "_brokenDiskLocalScale": [2, 2, 2],
        "_hitBigVfxPrefab": {"template": "templates/big"}, "_hitBigVfxLocalPosition": [0, 3, 0]}})");
    EnhancedFeedbacks::SetForceEnabled(enhanced);
    world.Load(R"({"objects": [
      {"id": "gate", "name": "Gate", "components": [{"type": "rings", "fields": {
         "_bombRingVisualConfig": {"asset": "assets/bombvis"}}}]},
      {"id": "shot", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}]})");
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    return world.Find<rings>("Gate");
  }

  // Counts the pieces by their own active flag, whatever the state of their parents; an empty
  // reference counts as hidden.
  static int PiecesShown(const rings* gate) {
    int n = 0;
    for (const Ref<GameObject>& p : gate->_brokenPieces) n += p && p->activeSelf();
    return n;
  }
  // A gate without visuals has no burst instance and reads as not playing.
  static bool BigPlays(const rings* gate) {
    return gate->_hitBigVfxInstance && gate->_hitBigVfxInstance->GetComponent<ParticleSystem>()->isPlaying();
  }
  // Hands the bullet's collider to the trigger handler without relying on physics to bring them
  // together. The collider is looked up in the fixture's world, so the gate must have been loaded
  // there too.
  void Shoot(rings* gate) {
    gate->isShootable = true;
    gate->OnTriggerEnter(world.Find<Collider>("Shot"));
  }

  eng::testing::World world;
};

}  // namespace

TEST_F(BombGateVisualsTest, OnlyABombGateWithTheFeatureOnAndTheConfigEnabledGetsTheVisuals) {
  struct Case {
    const char* label;
    bool enhanced, enable;
    Func variation;
    bool made;
  };
  // Each row after the first changes one condition of the row that makes the visuals: the switch,
  // the config's own flag, or the gate's kind, where Count is a bomb gate and Levels a power gate.
  for (Case c : {Case{"bomb gate, feature on", true, true, Func::Count, true},
                 Case{"feature off", false, true, Func::Count, false},
                 Case{"config disabled", true, false, Func::Count, false},
                 Case{"power gate", true, true, Func::Levels, false}}) {
    SCOPED_TRACE(c.label);
    // A world for each case keeps the files, switch setting and gate of one row apart from the
    // next.
    eng::testing::World own;
    rings* gate = Gate(own, c.enhanced, c.enable);
    gate->SetMethod(rings::action::add, 1, static_cast<int>(c.variation), nullptr, 0, false, 0);
    EXPECT_EQ(static_cast<bool>(gate->_brokenDiskInstance), c.made);
    EXPECT_EQ(static_cast<bool>(gate->_hitBigVfxInstance), c.made);
    // Four hits go past the third, which would arm the reset on a gate with visuals, so a step of
    // 0 and no pending reset show that the hits were ignored.
    for (int hit = 0; hit < 4; ++hit) gate->AddValue();
    if (!c.made) {
      EXPECT_TRUE(gate->_brokenPieces.empty());
      EXPECT_EQ(gate->_bombHitStep, 0) << "hits step nothing without the visuals";
      EXPECT_FALSE(gate->_pendingBombReset);
      continue;
    }
    Transform* disk = gate->_brokenDiskInstance->transform();
    EXPECT_EQ(disk->parent(), gate->transform());
    EXPECT_NEAR(disk->localPosition().z, 2, 1e-5f);
    EXPECT_NEAR(disk->localEulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(disk->localScale().x, 2, 1e-5f);
    EXPECT_NEAR(gate->_hitBigVfxInstance->transform()->localPosition().y, 3, 1e-5f);
    EXPECT_NEAR(gate->_hitBigVfxInstance->transform()->localScale().x, 1, 1e-5f) << "the default scale";
    EXPECT_EQ(gate->_brokenPieces.size(), 4u);
  }
}

TEST_F(BombGateVisualsTest, EachHitShowsTheNextPieceAndTheThirdPlaysTheBigBurst) {
  rings* gate = Gate(world, true);
  gate->SetMethod(rings::action::add, 1, static_cast<int>(Func::Count), nullptr, 0, false, 0);
  ASSERT_EQ(gate->_brokenPieces.size(), 4u);
  EXPECT_EQ(PiecesShown(gate), 0) << "the pieces start hidden";
  EXPECT_FALSE(BigPlays(gate)) << "the burst starts stopped";
  // No frame runs inside this loop, so the shake cannot turn back and clear the pieces between
  // hits. Hit 5 finds all four pieces shown: the step stays at 4 and the piece looked at is index
  // 3 again.
  for (int hit = 1; hit <= 5; ++hit) {
    gate->AddValue();
    SCOPED_TRACE(hit);
    EXPECT_EQ(gate->_bombHitStep, std::min(hit, 4)) << "the step stops at the number of pieces";
    EXPECT_EQ(PiecesShown(gate), std::min(hit, 4));
    EXPECT_TRUE(gate->_brokenPieces[static_cast<std::size_t>(std::min(hit, 4) - 1)]->activeSelf());
    EXPECT_EQ(BigPlays(gate), hit >= 3);
    EXPECT_EQ(gate->_pendingBombReset, hit >= 3);
  }
  EXPECT_EQ(gate->valueText.get(), nullptr);
  // A bomb gate's value steps once per three hits, so five hits make one step, whatever the
  // visuals show.
  EXPECT_EQ(gate->_upgradeCount, 1) << "the value still steps on the third hit";
}

TEST_F(BombGateVisualsTest, TheShakeTurningBackClearsAPendingResetAndTakenGatesStillShowHits) {
  rings* gate = Gate(world, true);
  gate->SetMethod(rings::action::add, 1, static_cast<int>(Func::Count), nullptr, 0, false, 0);
  // The 0.3 seconds after each shot let its shake turn back; both pieces must survive that,
  // because the turn clears them only when a reset is pending.
  for (int shot = 1; shot <= 2; ++shot) {
    Shoot(gate);
    world.Seconds(0.3f);
  }
  EXPECT_EQ(PiecesShown(gate), 2) << "no reset is pending before the third hit";
  Shoot(gate);
  EXPECT_TRUE(gate->_pendingBombReset);
  EXPECT_EQ(PiecesShown(gate), 3);
  // Short enough to fall in the growing half of the shake, before the turn that carries out the
  // reset.
  world.Seconds(0.05f);
  EXPECT_EQ(PiecesShown(gate), 3) << "the pieces stay while the gate grows";
  world.Seconds(0.3f);
  EXPECT_FALSE(gate->_pendingBombReset);
  EXPECT_EQ(PiecesShown(gate), 0);
  EXPECT_EQ(gate->_bombHitStep, 0);
  EXPECT_TRUE(BigPlays(gate)) << "the burst plays on";

  // The reset put the step back to 0, so the next hit starts over with a single piece.
  gate->isHitted = true;
  const int steps = gate->_upgradeCount;
  gate->AddValue();
  EXPECT_EQ(PiecesShown(gate), 1) << "a taken gate still shows its hits";
  EXPECT_EQ(gate->_upgradeCount, steps) << "but its value no longer changes";
}
