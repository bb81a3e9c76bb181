/*
 * Starts the SDK once per run and keeps what its other classes share: the host object, the failed
 * native getters and the breadcrumbs. Setup finds or creates the host, adds the listed service
 * components to it and only then asks for the native services, so that the receiver of their
 * reports already stands. All state sits in a service of the current engine run.
 */
#include "foundation/sdk/ZKPCore.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/device/native/NativeCore.h"
#include "engine/scene/AssetDatabase.h"
#include "foundation/sdk/ZKPIncludedServices.h"

namespace {
struct CoreState final : eng::RuntimeService {
  bool setUp = false;
  eng::Ref<eng::GameObject> host;
  std::set<std::string, std::less<>> failedGetters;  // logged once per run
  std::deque<std::string> breadcrumbs;
};
CoreState& State() { return eng::Runtime::Get().Service<CoreState>(); }

// The SDK's core service: the receiver of the native side's reports.
constexpr const char* kCoreService = "ZKPSdkHost";

// The first list that loads is used as it is, even when it is empty, in which case no component is
// added at all; the core service alone is the fallback only when neither list loads.
std::vector<std::string> IncludedServices() {
  for (const char* listName : {"zkpIncludedServices", "zkpIncludedServices_gp"})
    if (auto* list = eng::Resources::Load<ZKPIncludedServices>(listName)) return list->services;
  eng::Debug::LogWarning(
      "ZKPCore::Setup: no included-services list (zkpIncludedServices) in the resources; starting the core service "
      "only");
  return {kCoreService};
}

// A component of a derived type counts as well; one whose type is not registered is passed over.
bool HasComponentOfType(const eng::GameObject& go, const eng::reflect::TypeInfo* type) {
  auto& registry = eng::reflect::TypeRegistry::Get();
  for (const auto& c : go.components())
    if (const eng::reflect::TypeInfo* info = registry.Of(*c); info && info->IsA(type)) return true;
  return false;
}
}  // namespace

void ZKPCore::Setup() {
  CoreState& state = State();
  if (state.setUp) {
    eng::Debug::LogWarning("ZKPCore::Setup:: was called already in this lifecycle.");
    return;
  }
  // Set before any work, so that a component calling Setup while it is being added gets the
  // warning instead of a second start.
  state.setUp = true;

  eng::GameObject* host = HostObject();
  auto& registry = eng::reflect::TypeRegistry::Get();
  for (const std::string& name : IncludedServices()) {
    const eng::reflect::TypeInfo* type = registry.Find(name);
    // An unknown name, a type that is not a component or one without a factory costs only that
    // entry; the rest of the list is still added.
    if (!type || !type->IsComponent() || !type->factory) {
      eng::Debug::LogWarning("ZKPCore::Setup: included service '" + name + "' is not a known component; skipped");
      continue;
    }
    if (HasComponentOfType(*host, type)) continue;  // a scene may already carry it
    host->AddComponent(name);
  }

  // Starting the analytics side also starts the remote fetch.
  NativeService("getAnalytics", "ZKPAnalytics", "analytics");
  // The results are dropped: these calls start the services now and log a missing one here instead
  // of at its first use.
  NativeService("getBanners", "ZKPBanners", "banners");
  NativeService("getRewardedAds", "ZKPRewardedAds", "rewarded ads");
  NativeService("getInterstitials", "ZKPInterstitials", "interstitials");
  NativeService("getPrivacySettings", "ZKPPrivacySettings", "privacy settings");
}

bool ZKPCore::IsSetUp() { return State().setUp; }

// The remembered host is used until it is gone or about to be destroyed; then the name is looked
// up again. Only a root object is marked to survive scene loads, so a host placed under a parent
// keeps that parent's lifetime.
eng::GameObject* ZKPCore::HostObject() {
  CoreState& state = State();
  if (eng::GameObject* known = state.host.get(); known && !known->destroyPending()) return known;
  const std::string name = eng::native::Core::HostObjectName();
  eng::GameObject* host = eng::GameObject::Find(name);
  if (!host) host = new eng::GameObject(name);
  // The reports of an ad still on screen must find it after a scene load.
  if (!host->transform()->parent()) eng::Object::DontDestroyOnLoad(host);
  state.host = host;
  return host;
}

eng::native::Service* ZKPCore::NativeService(std::string_view getter, std::string_view className,
                                             std::string_view feature) {
  eng::native::Service* service = eng::native::Core::Get(getter);
  // The getter is recorded only on failure, and emplace reports true only the first time. With no
  // game services, signing in and then showing achievements logs one "ZKPManager::AndroidImpl:
  // failed to get game services native instance."
  if (!service && State().failedGetters.emplace(getter).second) {
    std::string msg;
    msg.append(className).append("::AndroidImpl: failed to get ").append(feature).append(" native instance.");
    eng::Debug::LogWarning(msg);
  }
  return service;
}

void ZKPCore::LeaveBreadcrumb(std::string text) {
  auto& crumbs = State().breadcrumbs;
  crumbs.push_back(std::move(text));
  while (crumbs.size() > kMaxBreadcrumbs) crumbs.pop_front();
}

// This is the live list, not a copy: a later LeaveBreadcrumb changes it.
const std::deque<std::string>& ZKPCore::Breadcrumbs() { return State().breadcrumbs; }
