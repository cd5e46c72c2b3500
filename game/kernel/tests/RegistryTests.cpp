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
class BuffAttr : public Conditionable {
    ENGINE_TYPE(BuffAttr, Conditionable)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        float value = 1;
    };
};
class BuffAddCoverShieldMaxAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddCoverShieldMaxAttr, BuffAttr)
public:
    class Helper {
        ENGINE_RECORD(Helper)
    };
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float extra = 2;
    };
};
class BuffSpeedAttr : public BuffAttr {  // no Param of its own
    ENGINE_TYPE(BuffSpeedAttr, BuffAttr)
};
class BuffFastSpeedAttr : public BuffSpeedAttr {  // nor its parent
    ENGINE_TYPE(BuffFastSpeedAttr, BuffSpeedAttr)
};
class AbstractAttr : public BuffAttr {
    ENGINE_TYPE(AbstractAttr, BuffAttr)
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

ENGINE_REGISTER(BuffAttr) {
    r.FamilyParam<BuffAttr::Param>("BuffAttr");
    r.Nested<BuffAttr::Param>();
}
ENGINE_REGISTER(BuffAttr::Param) { r.Field("value", &BuffAttr::Param::value); }
ENGINE_REGISTER(BuffAddCoverShieldMaxAttr) {
    r.Family("BuffAttr").Nested<BuffAddCoverShieldMaxAttr::Helper>().Nested<BuffAddCoverShieldMaxAttr::Param>();
}
ENGINE_REGISTER(BuffAddCoverShieldMaxAttr::Helper) {}
ENGINE_REGISTER(BuffAddCoverShieldMaxAttr::Param) { r.Field("extra", &BuffAddCoverShieldMaxAttr::Param::extra); }
ENGINE_REGISTER(BuffSpeedAttr) { r.Family("BuffAttr"); }
ENGINE_REGISTER(BuffFastSpeedAttr) { r.Family("BuffAttr"); }
ENGINE_REGISTER(AbstractAttr) { r.Family("BuffAttr"); }
ENGINE_REGISTER(OutsideThing) {}

TEST(Registry, GetTypeIsClosedToGameClasses) {
    struct Case {
        const char* name;
        const engine::TypeInfo* expected;
    };
    const Case cases[] = {
        {"", nullptr},
        {"BuffSpeedAttr", &BuffSpeedAttr::StaticType()},
        {"BuffAddCoverShieldMaxAttr.Param", &BuffAddCoverShieldMaxAttr::Param::StaticType()},
        {"buffspeedattr", nullptr},  // exact spelling only
        {"NoSuchAttr", nullptr},
        {"OutsideThing", nullptr},   // known to the program, not a game class
        {"Transform", nullptr},      // engine classes are never resolved
        {"GameObject", nullptr},
        {"CommonObject", &CommonObject::StaticType()},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::GetType(c.name), c.expected) << c.name;
}

TEST(Registry, PrefixAndSuffixNamesAreComposedOnceAndCached) {
    Common::dicPrefixType.clear();
    EXPECT_EQ(Common::GetPrefixType("Buff", "AddCoverShieldMax", "Attr"), &BuffAddCoverShieldMaxAttr::StaticType());
    ASSERT_EQ(Common::dicPrefixType.size(), 1u);
    EXPECT_EQ(Common::dicPrefixType["Buff"]["AddCoverShieldMax"], "BuffAddCoverShieldMaxAttr");
    // The suffix is not part of the key: the cached name wins.
    EXPECT_EQ(Common::GetPrefixType("Buff", "AddCoverShieldMax", "Other"), &BuffAddCoverShieldMaxAttr::StaticType());
    EXPECT_EQ(Common::dicPrefixType["Buff"].size(), 1u);
    // An unknown name stays cached as text and gives none each time.
    EXPECT_EQ(Common::GetPrefixType("Buff", "Nothing", "Attr"), nullptr);
    EXPECT_EQ(Common::GetPrefixType("Buff", "Nothing", "Attr"), nullptr);
    EXPECT_EQ(Common::dicPrefixType["Buff"]["Nothing"], "BuffNothingAttr");
    EXPECT_EQ(Common::GetPrefixType("Buff", "", "Attr"), nullptr);

    EXPECT_EQ(Common::GetSuffixType("BuffSpeed", "Attr"), &BuffSpeedAttr::StaticType());
    EXPECT_EQ(Common::dicSuffixType["Attr"]["BuffSpeed"], "BuffSpeedAttr");
    EXPECT_EQ(Common::GetSuffixType("", "Attr"), nullptr);
}

TEST(Registry, IsTypeFollowsDerivation) {
    const auto* base = &BuffAttr::StaticType();
    const auto* derived = &BuffFastSpeedAttr::StaticType();
    EXPECT_TRUE(Common::IsType(base, base));
    EXPECT_TRUE(Common::IsType(base, derived));
    EXPECT_FALSE(Common::IsType(derived, base));
    EXPECT_FALSE(Common::IsType(base, nullptr));
    EXPECT_FALSE(Common::IsType(nullptr, base));
}

TEST(Registry, NestedTypes) {
    const auto* paramBase = &BuffAttr::Param::StaticType();
    const auto* own = &BuffAddCoverShieldMaxAttr::StaticType();
    const uint32_t flags = Common::Public | Common::NonPublic;
    EXPECT_EQ(Common::GetNestedType(own, "Helper", flags), &BuffAddCoverShieldMaxAttr::Helper::StaticType());
    EXPECT_EQ(Common::GetNestedType(own, "helper", flags), nullptr);
    EXPECT_EQ(Common::GetNestedType(own, paramBase, flags), &BuffAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::GetNestedTypes(own, paramBase, flags).size(), 1u);
    EXPECT_TRUE(Common::GetNestedTypes(&BuffSpeedAttr::StaticType(), paramBase, flags).empty());

    // Own Param first; else the nearest ancestor's; in the end the base's Param itself.
    EXPECT_EQ(Common::LookupNestedType(own, paramBase, flags), &BuffAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::LookupNestedType(&BuffFastSpeedAttr::StaticType(), paramBase, flags), paramBase);
    EXPECT_EQ(Common::LookupNestedType(&Conditionable::StaticType(), paramBase, flags), nullptr);
    EXPECT_EQ(Common::LookupNestedType(nullptr, paramBase, flags), nullptr);
}

TEST(Registry, CreateInstance) {
    std::unique_ptr<BuffAttr> a = Common::CreateInstance<BuffAttr>("BuffAddCoverShieldMaxAttr");
    ASSERT_TRUE(a);
    EXPECT_EQ(&a->GetType(), &BuffAddCoverShieldMaxAttr::StaticType());
    EXPECT_FALSE(Common::CreateInstance<BuffAttr>("NoSuchAttr"));
    EXPECT_FALSE(Common::CreateInstance<BuffAttr>("OutsideThing"));
    EXPECT_FALSE(Common::CreateInstance<BuffAttr>("AbstractAttr"));
    // A class that is not a T gives none.
    EXPECT_FALSE(Common::CreateInstance<BuffAttr>(&BuffAttr::Param::StaticType()));
    auto p = Common::CreateInstance<BuffAttr::Param>(Common::LookupNestedType(
        &BuffAddCoverShieldMaxAttr::StaticType(), &BuffAttr::Param::StaticType(), 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(&p->GetType(), &BuffAddCoverShieldMaxAttr::Param::StaticType());
    EXPECT_EQ(Common::Default<int32_t>(), 0);
    EXPECT_EQ(Common::Pack<std::string>("a", "b").size(), 2u);
}

TEST(Conditionable, EqualityIsIdentity) {
    BuffSpeedAttr a, b;  // identical fields, distinct objects
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
}
