// The closed class registry: lookups by name, composed names, nested Param classes,
// type tests and factories; Conditionable identity.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/kernel/Common.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Conditionable.h"

namespace {

// A behaviour family as the game declares one: a base with its Param, members with or
// without their own Param.
class TestAttr : public Conditionable {
    ENGINE_TYPE(TestAttr, Conditionable)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        float value = 1;
    };
};
class TestAddCoverShieldMaxAttr : public TestAttr {
    ENGINE_TYPE(TestAddCoverShieldMaxAttr, TestAttr)
public:
    class Helper {
        ENGINE_RECORD(Helper)
    };
    class Param : public TestAttr::Param {
        ENGINE_TYPE(Param, TestAttr::Param)
    public:
        float extra = 2;
    };
};
class TestSpeedAttr : public TestAttr {  // no Param of its own
    ENGINE_TYPE(TestSpeedAttr, TestAttr)
};
class TestFastSpeedAttr : public TestSpeedAttr {  // nor its parent
    ENGINE_TYPE(TestFastSpeedAttr, TestSpeedAttr)
};
class TestAbstractAttr : public TestAttr {
    ENGINE_TYPE(TestAbstractAttr, TestAttr)
public:
    virtual void Run() = 0;
};

// Something the program knows that is not a game class.
class OutsideThing {
    ENGINE_ROOT_TYPE(OutsideThing)
public:
    virtual ~OutsideThing() = default;
};

}  // namespace

ENGINE_REGISTER(TestAttr) {
    r.FamilyParam<TestAttr::Param>("TestAttr");
    r.Nested<TestAttr::Param>();
}
ENGINE_REGISTER(TestAttr::Param) { r.Field("value", &TestAttr::Param::value); }
ENGINE_REGISTER(TestAddCoverShieldMaxAttr) {
    r.Family("TestAttr").Nested<TestAddCoverShieldMaxAttr::Helper>().Nested<TestAddCoverShieldMaxAttr::Param>();
}
ENGINE_REGISTER(TestAddCoverShieldMaxAttr::Helper) {}
ENGINE_REGISTER(TestAddCoverShieldMaxAttr::Param) { r.Field("extra", &TestAddCoverShieldMaxAttr::Param::extra); }
ENGINE_REGISTER(TestSpeedAttr) { r.Family("TestAttr"); }
ENGINE_REGISTER(TestFastSpeedAttr) { r.Family("TestAttr"); }
ENGINE_REGISTER(TestAbstractAttr) { r.Family("TestAttr"); }
ENGINE_REGISTER(OutsideThing) {}

TEST(Registry, GetTypeIsClosedToGameClasses) {
    struct Case {
        const char* name;
        const engine::TypeInfo* expected;
    };
    const Case cases[] = {
        {"", nullptr},
        {"TestSpeedAttr", &TestSpeedAttr::StaticType()},
        {"TestAddCoverShieldMaxAttr.Param", &TestAddCoverShieldMaxAttr::Param::StaticType()},
        {"testspeedattr", nullptr},  // exact spelling only
        {"NoSuchAttr", nullptr},
        {"OutsideThing", nullptr},  // known to the program, not a game class
        {"Transform", nullptr},     // engine classes are never resolved
        {"GameObject", nullptr},
        {"CommonObject", &CommonObject::StaticType()},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::GetType(c.name), c.expected) << c.name;
}

TEST(Registry, PrefixAndSuffixNamesAreComposedOnceAndCached) {
    Common::dicPrefixType.clear();
    EXPECT_EQ(Common::GetPrefixType("Test", "AddCoverShieldMax", "Attr"), &TestAddCoverShieldMaxAttr::StaticType());
    ASSERT_EQ(Common::dicPrefixType.size(), 1u);
    EXPECT_EQ(Common::dicPrefixType["Test"]["AddCoverShieldMax"], "TestAddCoverShieldMaxAttr");
    // The suffix is not part of the key: the cached name wins.
    EXPECT_EQ(Common::GetPrefixType("Test", "AddCoverShieldMax", "Other"), &TestAddCoverShieldMaxAttr::StaticType());
    EXPECT_EQ(Common::dicPrefixType["Test"].size(), 1u);
    // An unknown name stays cached as text and gives none each time.
    EXPECT_EQ(Common::GetPrefixType("Test", "Nothing", "Attr"), nullptr);
    EXPECT_EQ(Common::GetPrefixType("Test", "Nothing", "Attr"), nullptr);
    EXPECT_EQ(Common::dicPrefixType["Test"]["Nothing"], "TestNothingAttr");
    EXPECT_EQ(Common::GetPrefixType("Test", "", "Attr"), nullptr);

    EXPECT_EQ(Common::GetSuffixType("TestSpeed", "Attr"), &TestSpeedAttr::StaticType());
    EXPECT_EQ(Common::dicSuffixType["Attr"]["TestSpeed"], "TestSpeedAttr");
    EXPECT_EQ(Common::GetSuffixType("", "Attr"), nullptr);
}

TEST(Registry, IsTypeFollowsDerivation) {
    const auto* base = &TestAttr::StaticType();
    const auto* derived = &TestFastSpeedAttr::StaticType();
    EXPECT_TRUE(Common::IsType(base, base));
    EXPECT_TRUE(Common::IsType(base, derived));
    EXPECT_FALSE(Common::IsType(derived, base));
    EXPECT_FALSE(Common::IsType(base, nullptr));
    EXPECT_FALSE(Common::IsType(nullptr, base));
}

TEST(Registry, NestedTypes) {
    const auto* paramBase = &TestAttr::Param::StaticType();
    const auto* own = &TestAddCoverShieldMaxAttr::StaticType();
    const uint32_t flags = Common::Public | Common::NonPublic;
    EXPECT_EQ(Common::GetNestedType(own, "Helper", flags), &TestAddCoverShieldMaxAttr::Helper::StaticType());
    EXPECT_EQ(Common::GetNestedType(own, "helper", flags), nullptr);
    EXPECT_EQ(Common::GetNestedType(own, paramBase, flags), &TestAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::GetNestedTypes(own, paramBase, flags).size(), 1u);
    EXPECT_TRUE(Common::GetNestedTypes(&TestSpeedAttr::StaticType(), paramBase, flags).empty());

    // Own Param first; else the nearest ancestor's; in the end the base's Param itself.
    EXPECT_EQ(Common::LookupNestedType(own, paramBase, flags), &TestAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::LookupNestedType(&TestFastSpeedAttr::StaticType(), paramBase, flags), paramBase);
    EXPECT_EQ(Common::LookupNestedType(&Conditionable::StaticType(), paramBase, flags), nullptr);
    EXPECT_EQ(Common::LookupNestedType(nullptr, paramBase, flags), nullptr);
}

TEST(Registry, CreateInstance) {
    std::unique_ptr<TestAttr> a = Common::CreateInstance<TestAttr>("TestAddCoverShieldMaxAttr");
    ASSERT_TRUE(a);
    EXPECT_EQ(&a->GetType(), &TestAddCoverShieldMaxAttr::StaticType());
    EXPECT_FALSE(Common::CreateInstance<TestAttr>("NoSuchAttr"));
    EXPECT_FALSE(Common::CreateInstance<TestAttr>("OutsideThing"));
    EXPECT_FALSE(Common::CreateInstance<TestAttr>("TestAbstractAttr"));
    // A class that is not a T gives none.
    EXPECT_FALSE(Common::CreateInstance<TestAttr>(&TestAttr::Param::StaticType()));
    auto p = Common::CreateInstance<TestAttr::Param>(
        Common::LookupNestedType(&TestAddCoverShieldMaxAttr::StaticType(), &TestAttr::Param::StaticType(), 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(&p->GetType(), &TestAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::Default<int32_t>(), 0);
    EXPECT_EQ(Common::Pack<std::string>("a", "b").size(), 2u);
}

TEST(Conditionable, EqualityIsIdentity) {
    TestSpeedAttr a, b;  // identical fields, distinct objects
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
}
