/*
 * Looks for progression data that would fail in play and describes each finding as a line of text.
 * CheckAsset inspects a catalogue for empty tables and missing items, and passes over other
 * assets. CheckScene looks for stores that share a save file. Both append to the caller's list and
 * leave what is already there, so one list can gather the results of many calls.
 */
#include "progression/ProgressionDataCheck.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"

namespace {
// The null test comes first, as the price table and title are read through the pointer. An item
// adds at most one problem.
template <class T>
void CheckItems(const std::vector<eng::Ref<T>>& items, const char* kind, const std::string& path,
                std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const T* item = items[i].get();
    if (!item)
      problems.push_back(path + ": " + kind + " " + std::to_string(i) + " is missing");
    else if (item->cashAmount.empty())
      problems.push_back(path + ": " + kind + " " + std::to_string(i) + " ('" + item->title +
                         "') has an empty price table (cashAmount)");
  }
}
}  // namespace

void ProgressionDataCheck::CheckAsset(const eng::Asset& asset, const std::string& path,
                                      std::vector<std::string>& problems) {
  const auto* catalogue = dynamic_cast<const ArmoryDataStorage*>(&asset);
  if (!catalogue) return;
  if (catalogue->CardsAmount.empty()) problems.push_back(path + ": the card table (CardsAmount) is empty");
  CheckItems(catalogue->rockets, "bomb", path, problems);
  CheckItems(catalogue->planes, "plane", path, problems);
  CheckItems(catalogue->guns, "gun", path, problems);
}

void ProgressionDataCheck::CheckScene(const std::string& scene, std::vector<std::string>& problems) {
  std::map<std::string, std::string> writers;  // save file -> the store's object
  // One map serves both store types, so an armory store and a ticket store on the same file are
  // caught as well. emplace keeps the first writer: three stores on one file give two problems,
  // both naming the first.
  auto claim = [&](const std::string& file, const eng::Component& store) {
    const std::string name = store.gameObject() ? store.gameObject()->name() : std::string();
    auto [it, fresh] = writers.emplace(file, name);
    if (!fresh)
      problems.push_back(scene + ": '" + name + "' and '" + it->second + "' both write " + file +
                         "; one store per save file");
  };
  for (const ArmoryDataSaver* store : eng::Object::FindObjectsOfType<ArmoryDataSaver>(true))
    claim(store->SavePath("rocket"), *store);
  for (const IapDataSaver* store : eng::Object::FindObjectsOfType<IapDataSaver>(true)) claim(store->SavePath(), *store);
}
