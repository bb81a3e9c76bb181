#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/Object.h"
#include "engine/core/reflect/Registration.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/testing/World.h"

namespace eng {
namespace {

using reflect::TypeInfo;
using reflect::TypeRegistry;

// The lists run once per process: a second call (a program that calls them
// again, a second engine) adds no second copy of any field or method.
TEST(Registration, RunningTheListsAgainAddsNothing) {
  testing::World world;
  const TypeInfo* rect = TypeRegistry::Get().Find("RectTransform");
  const TypeInfo* slider = TypeRegistry::Get().Find("Slider");
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(slider, nullptr);
  const size_t rectFields = rect->AllFields().size();
  const size_t sliderFields = slider->AllFields().size();
  const size_t sliderMethods = slider->methods.size();
  const size_t types = TypeRegistry::Get().All().size();

  RegisterEngineTypes();
  bombrun::RegisterGameTypes();
  testing::World again;

  EXPECT_EQ(rect->AllFields().size(), rectFields);
  EXPECT_EQ(slider->AllFields().size(), sliderFields);
  EXPECT_EQ(slider->methods.size(), sliderMethods);
  EXPECT_EQ(TypeRegistry::Get().All().size(), types);
  EXPECT_TRUE(TypeRegistry::Get().duplicates().empty());
}

// Every factory hands out an owning pointer to an object of its own type, and
// every declared base is a registered type of the same kind or the root.
TEST(Registration, FactoriesMakeTheirOwnTypeAndBasesAreKnown) {
  testing::World world;
  int made = 0;
  for (const TypeInfo* t : TypeRegistry::Get().All()) {
    if (t->factory) {
      std::unique_ptr<Object> object = t->factory();
      ASSERT_NE(object, nullptr) << t->name;
      EXPECT_EQ(TypeRegistry::Get().Of(*object), t) << t->name;
      ++made;
    }
    if (t->baseType != typeid(Object)) {
      ASSERT_NE(t->base(), nullptr) << t->name << ": its declared base is not a registered type";
      EXPECT_EQ(t->base()->kind, t->kind) << t->name;
    }
  }
  EXPECT_GT(made, 0);
}

// A field is found on the type or its bases, the type's own field shadowing a
// base's of the same name, and a field registered after the first look-up is
// found too (even when its list had to grow).
TEST(Registration, FindFieldSeesOwnFieldsFirstAndLateRegistrations) {
  TypeInfo base;
  base.fields = {reflect::FieldInfo{"speed"}, reflect::FieldInfo{"name"}};
  TypeInfo derived;
  derived.baseEntry = &base;
  derived.fields = {reflect::FieldInfo{"name"}};
  struct Case {
    const char* field;
    const reflect::FieldInfo* expected;
  };
  for (const Case& c :
       {Case{"name", &derived.fields[0]}, Case{"speed", &base.fields[0]}, Case{"spee", nullptr}, Case{"", nullptr}})
    EXPECT_EQ(derived.FindField(c.field), c.expected) << c.field;
  base.fields.push_back(reflect::FieldInfo{"late"});
  base.fields.push_back(reflect::FieldInfo{"later"});
  for (const Case& c : {Case{"late", &base.fields[2]}, Case{"later", &base.fields[3]}, Case{"speed", &base.fields[0]},
                        Case{"name", &derived.fields[0]}})
    EXPECT_EQ(derived.FindField(c.field), c.expected) << c.field;
  EXPECT_EQ(base.FindField("name"), &base.fields[1]);
}

}  // namespace
}  // namespace eng
