// Lookups by type answer what dynamic_cast answers, through the type-id
// tables, for base classes, interfaces at a non-zero offset and types that
// were never registered, the first time and once the answers are kept.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
// The interface is not derived from Behaviour, so a lookup for it must start from the concrete
// type of each component.
class ILookupProbe {
 public:
  virtual ~ILookupProbe() = default;
  virtual int Which() const = 0;
};
class LookupBase : public Behaviour {};
// The ILookupProbe part has an address of its own inside the object, so a lookup must adjust the
// pointer and not merely reinterpret it.
class LookupDerived : public LookupBase, public ILookupProbe {
 public:
  int Which() const override { return 2; }
};
// Not registered; its interface sits after the behaviour's data.
class LookupUnregistered : public Behaviour, public ILookupProbe {
 public:
  int padding[3] = {};
  int Which() const override { return 3; }
};

// Gives the reference answer by trying each component in the object's order. The comparisons with
// it therefore check the order of the results as well as their number.
template <class T>
std::vector<T*> ByDynamicCast(const GameObject& go) {
  std::vector<T*> out;
  for (const auto& c : go.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
}  // namespace

ENG_COMPONENT(LookupBase, eng::Behaviour)
ENG_COMPONENT(LookupDerived, LookupBase)

TEST(ComponentLookupTest, LookupsByTypeAnswerWhatDynamicCastAnswers) {
  eng::testing::World world;
  auto* go = new GameObject("Probe");
  // Added first, so GetComponent for the interface must return this one, whose Which() is 3, and
  // not the derived one with 2.
  auto* unregistered = go->AddComponent<LookupUnregistered>();
  auto* derived = go->AddComponent<LookupDerived>();
  go->AddComponent<LookupBase>();
  for (int pass = 0; pass < 2; ++pass) {  // the first answers, then the kept ones
    // Of the three components added, the interface matches the unregistered and the derived one,
    // LookupBase the derived and the plain one, and Behaviour all three.
    EXPECT_EQ(go->GetComponents<ILookupProbe>(), ByDynamicCast<ILookupProbe>(*go)) << pass;
    EXPECT_EQ(go->GetComponents<LookupBase>(), ByDynamicCast<LookupBase>(*go)) << pass;
    EXPECT_EQ(go->GetComponents<Behaviour>(), ByDynamicCast<Behaviour>(*go)) << pass;
    EXPECT_EQ(go->GetComponents<LookupDerived>(), std::vector<LookupDerived*>{derived}) << pass;
    EXPECT_EQ(go->GetComponents<LookupUnregistered>(), std::vector<LookupUnregistered*>{unregistered}) << pass;
    ASSERT_NE(go->GetComponent<ILookupProbe>(), nullptr);
    EXPECT_EQ(go->GetComponent<ILookupProbe>()->Which(), 3) << pass;
    EXPECT_EQ(go->GetComponent<ILookupProbe>(), static_cast<ILookupProbe*>(unregistered)) << pass;
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform()) << pass;
    EXPECT_EQ(Object::FindObjectOfType<LookupDerived>(), derived) << pass;
    // This search covers the whole world and not just go, so the count of 2 relies on no other
    // object having a probe.
    EXPECT_EQ(Object::FindObjectsOfType<ILookupProbe>().size(), 2u) << pass;
  }
  Object::DestroyImmediate(go);
}

TEST(ComponentLookupTest, TypeIdsAreStableAndDistinct) {
  eng::testing::World world;
  auto* go = new GameObject("Probe");
  auto* a = go->AddComponent<LookupBase>();
  auto* b = go->AddComponent<LookupDerived>();
  auto* c = go->AddComponent<LookupBase>();
  EXPECT_EQ(a->typeId(), c->typeId());
  EXPECT_NE(a->typeId(), b->typeId());
  EXPECT_NE(a->typeId(), go->transform()->typeId());
  // The id read from an instance must equal the one the registry gives for its type, so both ways
  // can be mixed.
  EXPECT_EQ(a->typeId(), reflect::TypeRegistry::Get().IdOf(typeid(LookupBase)));
  Object::DestroyImmediate(go);
}
