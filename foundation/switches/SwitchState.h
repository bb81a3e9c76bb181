#pragma once
// The per-run state of a feature switch: the optional forced value that the
// feature toggle service writes and, for a switch with a configuration asset,
// that asset, looked up under its resource name the first time it is asked
// for (a missing one is not tried again):
//
//   using State = SwitchState<HpBarSwitch, HpBarSwitchConfig>;
//   bool HpBarSwitch::UseNewHpBar() { return State::Get().ForcedOrFlag(&HpBarSwitchConfig::UseNewHpBar); }
//
// The state belongs to the engine run, so a new run starts with nothing
// forced and nothing loaded. `Owner` keeps the states of two switches apart.

#include <optional>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetDatabase.h"

template <class Owner, class Config = void>
class SwitchState final : public eng::RuntimeService {
 public:
  static SwitchState& Get() { return eng::Runtime::Get().Service<SwitchState>(); }

  std::optional<bool> forced;

  // The configuration asset `Config::ResourceName`, loaded once per run.
  Config* LoadedConfig() requires(!std::is_void_v<Config>) {
    if (!_loaded) {
      _loaded = true;
      _config = eng::Resources::Load<Config>(Config::ResourceName);
    }
    return _config.get();
  }

  // The forced value if present; else the configuration's flag; false
  // without a configuration.
  template <class C = Config>
  bool ForcedOrFlag(bool (C::*flag)() const) {
    if (forced) return *forced;
    const Config* config = LoadedConfig();
    return config && (config->*flag)();
  }

  // The configuration held now, without a load.
  Config* HeldConfig() const requires(!std::is_void_v<Config>) { return _config.get(); }

  // Holds `config` in place of any loaded one; counts as loaded.
  void HoldConfig(Config* config) requires(!std::is_void_v<Config>) {
    _loaded = true;
    _config = config;
  }

 private:
  struct NoConfig {};
  using ConfigSlot = std::conditional_t<std::is_void_v<Config>, NoConfig, eng::Ref<Config>>;

  [[no_unique_address]] ConfigSlot _config{};
  bool _loaded = false;
};
