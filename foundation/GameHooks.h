#pragma once
// The hooks through which foundation/ reaches the game above it. foundation/
// includes only the engine and itself; where one of its services needs the
// game (the level's hub, the HUD, the shop, the level loader), it calls one
// of these. The subsystems above foundation (progression, shop, base) call
// the play layer (run/) through the same hooks instead of including it. The game sets them once at start, in its type
// registration (run/FoundationHooks.cpp), before any scene loads; tests get the same ones through the same
// registration.
//
// An unset hook is the game's absence: a foundation service alone (a test of
// that service without the game) behaves as in a scene without the game's
// objects. Every hook is typed; none of them holds per-run state, so each one
// looks up the scene's objects when called.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/math/vector/Vec3.h"

namespace eng {
class Behaviour;
class GameObject;
}  // namespace eng

class GameHooks {
 public:
  GameHooks() = delete;

  // ---- the ad rules (admanager) ----

  // The skip tickets of the scene's ticket hub (the game manager in a level,
  // the haptics manager in the player base), which a reward button spends in
  // place of a video.
  struct TicketWallet {
    // A ticket is held.
    std::function<bool()> hasTicket;
    // Spends one ticket in place of the video at `location`.
    std::function<void(const std::string& location)> spend;
    // The spend badge at `marker` (the camera's badge when `isCamera`);
    // nothing once the hub is gone.
    std::function<void(eng::GameObject* marker, bool isCamera)> playSpendBadge;
  };
  // The scene's wallet; none when the scene has no ticket hub.
  static inline std::function<std::optional<TicketWallet>()> sceneTicketWallet;

  // Whether a store-state store (the object a haptics manager's `iapData`
  // names) holds a skip ticket; false for none.
  static inline std::function<bool(const eng::Behaviour* store)> storeHasTicket;

  // The HUD's 0-based level index; none in a scene without a HUD (the
  // callers then read the stored level counter).
  static inline std::function<std::optional<int>()> hudLevelIndex;

  // Opens a loot crate of kind `kind` through the HUD (`fromShop` as when
  // the shop opens it); nothing without a HUD.
  static inline std::function<void(int kind, bool fromShop)> openLootBox;

  // The shop's notice that no video is ready; nothing without a shop.
  static inline std::function<void()> noVideoNotice;

  // ---- the level (camera, sound, switches) ----

  // The level's camera shake at a world position; nothing without a level
  // hub (the player base).
  static inline std::function<void(eng::Vec3 position)> cameraShake;

  // The kind of the level being played.
  struct LevelKind {
    bool rocket = false;  // a rocket level
    bool attack = false;  // an attack on another player's base
    bool base = false;    // the player base
  };
  // The current level's kind; none without a level hub.
  static inline std::function<std::optional<LevelKind>()> levelKind;

  // The bomb-drop sound's pause, once per level: true when the level hub had
  // not paused it yet (the hub now marks it paused); false without a hub.
  static inline std::function<bool()> takeBombSoundPause;

  // The forced values the feature toggle service has just written from the
  // remote values.
  struct SwitchValues {
    bool fastDestruction = false;
    bool distanceHp = false;
    bool shootingSound = false;
    bool enhancedFeedbacks = false;
    bool fireMode = false;
  };
  // Raised after foundation's own switches and the audio manager have taken
  // the new values: the game's switches and its HUD read them here.
  static inline eng::Delegate<void(const SwitchValues&)> switchesChanged;

  // ---- the scene loader (the SDK facade) ----

  // The level loader that loads the first level scene once remote values are
  // ready.
  struct SceneLoader {
    // The scene's loader, inactive ones included; none when it has none.
    std::function<eng::Behaviour*()> find;
    // Loads the level scene through `loader` (which ignores repeats).
    std::function<void(eng::Behaviour& loader)> load;
  };
  static inline SceneLoader sceneLoader;

  // ---- the play layer, for the subsystems ----

  // The level index the game counts with: the HUD's, else the stored level
  // counter (IngameUI::GetLevel).
  static inline std::function<int()> levelIndex;
  // levelIndex's answer; 0 while it is unset.
  static int LevelIndex() { return levelIndex ? levelIndex() : 0; }

  // The level's end shows no interstitial: a reward video has just played
  // one (the HUD's skip-ads flag); nothing without a HUD.
  static inline std::function<void()> skipLevelEndAds;

  // Whether the HUD's plane-upgrade tutorial panel is open; false without
  // a HUD.
  static inline std::function<bool()> planeUpgradePanelOpen;

  // The run's stack computes its values again (after a damage upgrade);
  // nothing without the HUD's stack.
  static inline std::function<void()> recalculateStack;

  // The plane's fuel refills and its bar pops full (after a fuel upgrade);
  // nothing without the HUD's stack with its fuel and fuel bar.
  static inline std::function<void()> refillFuelBar;

  // The level's fuel bar object (the HUD's stack's, else the game
  // manager's); none outside a level or without one.
  static inline std::function<eng::GameObject*()> levelFuelBar;

  // The HUD shows (and saves again when the run ends) `cash` / `bricks` as
  // the counts a developer set; false without a HUD (or its economy).
  static inline std::function<bool(int cash)> setHudCash;
  static inline std::function<bool(int bricks)> setHudBricks;

  // The HUD's armory screen (an ArmoryUI); none without a HUD or screen.
  static inline std::function<eng::Behaviour*()> hudArmoryScreen;

  // The plane controller the armory store `store` (an ArmoryDataSaver) names
  // takes the look of its plane's current upgrade; nothing when it names
  // none.
  static inline std::function<void(eng::Behaviour& store)> refreshStorePlane;
};
