// Registry lookups, families, nested Param classes, type tests and factories.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace {

// A small polymorphic tree: a root, and four families on top of it.
class Behaviour {
    ENGINE_ROOT_TYPE(Behaviour)
public:
    virtual ~Behaviour() = default;
};

class Gun : public Behaviour {
    ENGINE_TYPE(Gun, Behaviour)
public:
    // The virtual destructor lets a derived Param be owned and deleted through a Gun::Param
    // pointer, as the factory test does.
    class Param {
        ENGINE_ROOT_TYPE(Param)
    public:
        virtual ~Param() = default;
        float damage = 10;
    };
};
// The nested Param classes inherit in step with their guns, each adding a field, so a
// SnipeGun::Param also carries damage.
class SnipeGun : public Gun {
    ENGINE_TYPE(SnipeGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        float zoom = 2;
    };
};
class ElectricSnipeGun : public SnipeGun {
    ENGINE_TYPE(ElectricSnipeGun, SnipeGun)
public:
    class Helper {  // a nested class that is not a Param: skipped by the lookup
        ENGINE_RECORD(Helper)
    };
    class Param : public SnipeGun::Param {
        ENGINE_TYPE(Param, SnipeGun::Param)
    public:
        int32_t chain = 3;
    };
};
class ShotGun : public Gun {  // no Param of its own
    ENGINE_TYPE(ShotGun, Gun)
};

class BuffAttr : public Behaviour {
    ENGINE_TYPE(BuffAttr, Behaviour)
public:
    class Param {
        ENGINE_RECORD(Param)
    };
};
class BuffAddCoverShieldMaxAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddCoverShieldMaxAttr, BuffAttr)
};
// Its Param names BuffAttr::Param as its base in the registry too, which the IsA check against the
// family's Param base depends on.
class BuffSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_RECORD_BASE(Param, BuffAttr::Param)
    };
};

class MonsterSkill : public Behaviour {
    ENGINE_TYPE(MonsterSkill, Behaviour)
public:
    class Param {
        ENGINE_RECORD(Param)
    };
};
class MonsterDashSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterDashSkill, MonsterSkill)
};

class Prop : public Behaviour {
    ENGINE_TYPE(Prop, Behaviour)
public:
    class Param {
        ENGINE_RECORD(Param)
    };
};
class MedkitProp : public Prop {
    ENGINE_TYPE(MedkitProp, Prop)
public:
    class Param : public Prop::Param {
        ENGINE_RECORD_BASE(Param, Prop::Param)
    };
};
// The pure virtual Use makes this impossible to instantiate, while it can still be registered,
// listed and found by name.
class AbstractProp : public Prop {
    ENGINE_TYPE(AbstractProp, Prop)
public:
    virtual void Use() = 0;
};

}  // namespace

ENGINE_REGISTER(Behaviour) {}
// FamilyParam ties the family name to the base class its Params share, which ParamBase() returns
// later; Nested makes Gun the outer type of Param, giving the full name "Gun.Param". Derived guns
// join with Family alone.
ENGINE_REGISTER(Gun) { r.FamilyParam<Gun::Param>("Gun").Nested<Gun::Param>(); }
ENGINE_REGISTER(Gun::Param) { r.Field("damage", &Gun::Param::damage); }
ENGINE_REGISTER(SnipeGun) { r.Family("Gun").Nested<SnipeGun::Param>(); }
ENGINE_REGISTER(SnipeGun::Param) { r.Field("zoom", &SnipeGun::Param::zoom); }
ENGINE_REGISTER(ElectricSnipeGun) {
    // The order of the Nested calls is the order NestedTypes() reports, and a test expects Helper
    // first.
    r.Family("Gun").Nested<ElectricSnipeGun::Helper>().Nested<ElectricSnipeGun::Param>();
}
ENGINE_REGISTER(ElectricSnipeGun::Helper) {}
ENGINE_REGISTER(ElectricSnipeGun::Param) { r.Field("chain", &ElectricSnipeGun::Param::chain); }
// With no Nested call here, the search for a Param moves on to the base class and finds Gun.Param.
ENGINE_REGISTER(ShotGun) { r.Family("Gun"); }

// The family name need not match a class: "BuffEffect" is only the key under which these types are
// looked up.
ENGINE_REGISTER(BuffAttr) { r.FamilyParam<BuffAttr::Param>("BuffEffect").Nested<BuffAttr::Param>(); }
ENGINE_REGISTER(BuffAttr::Param) {}
ENGINE_REGISTER(BuffAddCoverShieldMaxAttr) { r.Family("BuffEffect"); }
ENGINE_REGISTER(BuffSpeedAttr) { r.Family("BuffEffect").Nested<BuffSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffSpeedAttr::Param) {}

ENGINE_REGISTER(MonsterSkill) { r.FamilyParam<MonsterSkill::Param>("MonsterSkill").Nested<MonsterSkill::Param>(); }
ENGINE_REGISTER(MonsterSkill::Param) {}
ENGINE_REGISTER(MonsterDashSkill) { r.Family("MonsterSkill"); }

ENGINE_REGISTER(Prop) { r.FamilyParam<Prop::Param>("Prop").Nested<Prop::Param>(); }
ENGINE_REGISTER(Prop::Param) {}
ENGINE_REGISTER(MedkitProp) { r.Family("Prop").Nested<MedkitProp::Param>(); }
ENGINE_REGISTER(MedkitProp::Param) {}
ENGINE_REGISTER(AbstractProp) { r.Family("Prop"); }

namespace {

using engine::TypeInfo;
using engine::TypeRegistry;

TEST(TypeInfo, NestedParamOverFourFamilies) {
    // One lookup: prefix, name and suffix are joined and searched for within the family, as in
    // "Buff" + "Speed" + "Attr" for BuffSpeedAttr.
    struct Case {
        const char* family;
        const char* prefix;
        const char* name;
        const char* suffix;
        const char* type;   // full name found, null for none
        const char* param;  // full name of its Param
    };
    // Besides plain hits, the rows cover classes that fall back to an inherited Param, a name that
    // exists only in another family, and names that match nothing.
    const Case cases[] = {
        {"Gun", "", "Gun", "", "Gun", "Gun.Param"},
        {"Gun", "", "SnipeGun", "", "SnipeGun", "SnipeGun.Param"},
        {"Gun", "", "ElectricSnipeGun", "", "ElectricSnipeGun", "ElectricSnipeGun.Param"},
        {"Gun", "", "ShotGun", "", "ShotGun", "Gun.Param"},  // inherited Param
        {"Gun", "", "MedkitProp", "", nullptr, nullptr},     // another family's class
        {"BuffEffect", "Buff", "AddCoverShieldMax", "Attr", "BuffAddCoverShieldMaxAttr", "BuffAttr.Param"},
        {"BuffEffect", "Buff", "Speed", "Attr", "BuffSpeedAttr", "BuffSpeedAttr.Param"},
        {"BuffEffect", "Buff", "", "Attr", nullptr, nullptr},  // empty name composes nothing
        {"BuffEffect", "Buff", "Nope", "Attr", nullptr, nullptr},
        {"MonsterSkill", "Monster", "Dash", "Skill", "MonsterDashSkill", "MonsterSkill.Param"},
        {"MonsterSkill", "Monster", "Fly", "Skill", nullptr, nullptr},
        {"Prop", "", "MedkitProp", "", "MedkitProp", "MedkitProp.Param"},
        {"Prop", "", "AbstractProp", "", "AbstractProp", "Prop.Param"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + "/" + c.prefix + c.name + c.suffix);
        const TypeInfo* t = TypeRegistry::Family(c.family).FindComposed(c.prefix, c.name, c.suffix);
        if (!c.type) {
            // Where no type is expected there is no Param to look at, so the row ends here.
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->FullName(), c.type);
        const TypeInfo* p = t->FindParamType();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FullName(), c.param);
        // Whatever Param is found, own or inherited, must derive from the family's base, so that
        // code knowing only the family can use it.
        EXPECT_TRUE(p->IsA(*TypeRegistry::Family(c.family).ParamBase()));
    }
}

TEST(TypeInfo, GlobalLookupByPlainAndComposedNames) {
    EXPECT_EQ(TypeRegistry::Find("SnipeGun"), &SnipeGun::StaticType());
    // A nested type is found by its outer type's name, a dot and its own name.
    EXPECT_EQ(TypeRegistry::Find("SnipeGun.Param"), &SnipeGun::Param::StaticType());
    EXPECT_EQ(TypeRegistry::FindComposed("Buff", "Speed", "Attr"), &BuffSpeedAttr::StaticType());
    // Plain joining would give "BuffAttr", which is a registered type, so the null shows that an
    // empty name is turned down before the search.
    EXPECT_EQ(TypeRegistry::FindComposed("Buff", "", "Attr"), nullptr);
    // "Param" names many classes: no guess.
    EXPECT_EQ(TypeRegistry::Find("Param"), nullptr);
    // A short name is enough when just one registered type bears it, as here; the nested type is
    // found without its outer name.
    EXPECT_EQ(TypeRegistry::Find("Helper"), &ElectricSnipeGun::Helper::StaticType());
    EXPECT_EQ(TypeRegistry::Find(""), nullptr);
    EXPECT_EQ(TypeRegistry::Find("snipegun"), nullptr);  // names are exact
    // FindFamily answers with a null pointer for an unknown family, so it suits names that may not
    // exist.
    EXPECT_EQ(TypeRegistry::FindFamily("NoSuchFamily"), nullptr);

    const TypeInfo& p = ElectricSnipeGun::Param::StaticType();
    EXPECT_EQ(p.Name(), "Param");
    EXPECT_EQ(p.Outer(), &ElectricSnipeGun::StaticType());
    // Base follows inheritance and Outer follows nesting: this Param's base is SnipeGun's Param,
    // while its outer type is ElectricSnipeGun.
    EXPECT_EQ(p.Base(), &SnipeGun::Param::StaticType());
    ASSERT_EQ(ElectricSnipeGun::StaticType().NestedTypes().size(), 2u);
    EXPECT_EQ(ElectricSnipeGun::StaticType().NestedTypes()[0]->Name(), "Helper");  // declaration order
    EXPECT_EQ(ElectricSnipeGun::StaticType().FindNested("Param"), &p);
}

TEST(TypeInfo, IsAAndFamilyListing) {
    const TypeInfo& gun = Gun::StaticType();
    // A type counts as its own kind. The test runs upwards only, so a Gun is no SnipeGun, and
    // siblings such as ShotGun and SnipeGun are unrelated.
    EXPECT_TRUE(gun.IsA(gun));
    EXPECT_TRUE(ElectricSnipeGun::StaticType().IsA(gun));
    EXPECT_TRUE(ElectricSnipeGun::StaticType().IsA<Behaviour>());
    EXPECT_FALSE(gun.IsA(SnipeGun::StaticType()));
    EXPECT_FALSE(ShotGun::StaticType().IsA(SnipeGun::StaticType()));
    EXPECT_FALSE(MedkitProp::StaticType().IsA(gun));
    EXPECT_TRUE(ElectricSnipeGun::Param::StaticType().IsA(Gun::Param::StaticType()));

    std::vector<std::string> names;
    for (const TypeInfo* t : TypeRegistry::Family("Gun").Types()) names.push_back(t->FullName());
    // The listing is sorted by name, not by registration: Gun is registered first above but comes
    // second here.
    EXPECT_EQ(names, (std::vector<std::string>{"ElectricSnipeGun", "Gun", "ShotGun", "SnipeGun"}));

    names.clear();
    for (const TypeInfo* t : TypeRegistry::DerivedFrom(SnipeGun::StaticType())) names.push_back(t->FullName());
    // The starting type is part of its own result.
    EXPECT_EQ(names, (std::vector<std::string>{"ElectricSnipeGun", "SnipeGun"}));
}

TEST(TypeInfo, FactoryAndVirtualType) {
    const TypeInfo* t = TypeRegistry::Family("Gun").Find("ElectricSnipeGun");
    ASSERT_NE(t, nullptr);
    // The caller owns what CreateAs returns, hence the unique_ptr; Behaviour's virtual destructor
    // makes deleting through the root correct.
    std::unique_ptr<Behaviour> b(t->CreateAs<Behaviour>());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&b->GetType(), t);  // virtual through the root
    EXPECT_EQ(engine::TypeNameOf(*b), "ElectricSnipeGun");

    // The requested type is checked against the real one, so a mismatch gives null rather than a
    // wrongly cast pointer.
    EXPECT_EQ(t->CreateAs<Prop>(), nullptr);  // not a Prop: nothing made
    EXPECT_FALSE(AbstractProp::StaticType().CanCreate());
    EXPECT_EQ(AbstractProp::StaticType().CreateInstance(), nullptr);

    // A Param made by type keeps its field initialisers.
    const TypeInfo* pt = t->FindParamType();
    std::unique_ptr<Gun::Param> p(pt->CreateAs<Gun::Param>());
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->damage, 10);
    // The cast is valid because pt is ElectricSnipeGun's own Param. Both damage, set two levels
    // up, and chain must hold their defaults.
    EXPECT_EQ(static_cast<ElectricSnipeGun::Param*>(p.get())->chain, 3);
}

// The creation observer hears every object the registry makes, and nothing else.
TEST(TypeInfo, CreationObserverHearsWhatIsMade) {
    std::vector<std::string> made;
    // The observer is a plain function plus a context pointer handed back on each call; here the
    // context is the vector that collects names.
    TypeRegistry::SetCreateObserver(
        [](const TypeInfo& type, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(type.FullName());
        },
        &made);
    std::unique_ptr<Behaviour> gun(TypeRegistry::Family("Gun").Find("SnipeGun")->CreateAs<Behaviour>());
    std::unique_ptr<Gun::Param> param(Gun::Param::StaticType().CreateAs<Gun::Param>());
    EXPECT_EQ(AbstractProp::StaticType().CreateInstance(), nullptr);  // nothing made
    EXPECT_EQ(SnipeGun::StaticType().CreateAs<Prop>(), nullptr);      // not a Prop
    // Scratch objects go unreported. The pointer is untyped, so it has to be released through the
    // same type's DestroyInstance and not with delete.
    void* scratch = MedkitProp::StaticType().CreateScratch();         // a dry run's
    MedkitProp::StaticType().DestroyInstance(scratch);
    // The observer is registry-wide and holds a pointer to made, so it has to be removed before
    // that vector goes out of scope. The ShotGun made next must therefore leave no trace.
    TypeRegistry::SetCreateObserver(nullptr, &made);
    std::unique_ptr<Behaviour> unheard(ShotGun::StaticType().CreateAs<Behaviour>());
    // Just the two real creations, in the order they happened.
    EXPECT_EQ(made, (std::vector<std::string>{"SnipeGun", "Gun.Param"}));
}

}  // namespace
