/*
 * Exercises the parameter cache that turns a row's JSON cell into an object of the class its
 * PropsClass cell points to. A small gun family supplies the parameter classes, and FixGunDeploy
 * is the row that hands its two text cells to the cache. The tests load rows from a string and
 * compare returned pointers to see what is kept. They count captured errors to see what is
 * reported, so the order of calls and captures matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/config/JsonParamCache.h"
#include "game/config/TableDatabase.h"

namespace {

class FixGun : public Conditionable {
    ENGINE_TYPE(FixGun, Conditionable)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        float damage = 1;
    };
};

class FixSnipeGun : public FixGun {
    ENGINE_TYPE(FixSnipeGun, FixGun)
};

class FixRocketGun : public FixGun {
    ENGINE_TYPE(FixRocketGun, FixGun)
public:
    // Derives from the base parameters, so one JSON object can fill both levels:
    // {"damage":2,"radius":4} sets the inherited damage and the radius.
    class RocketParam : public FixGun::Param {
        ENGINE_TYPE(RocketParam, FixGun::Param)
    public:
        int32_t radius = 0;
    };
};

class FixGunDeploy : public Conditionable {
    ENGINE_TYPE(FixGunDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string PropsClass;
    // Filled from the column js_Params: the prefix in the header is not part of the registered
    // field name.
    std::string Params;

    // Resolves the class name on each call and leaves the rest to the cache. The pointer is not
    // the caller's to delete, as the next call returns the same object.
    FixGun::Param* GetParam() {
        return _paramCache.Get(Params, Common::GetType(PropsClass), JsonParamCache<FixGun::Param>::DbgError);
    }
    // The label built from id ends up in the error text, so a reported row can be found: id 1
    // gives "gun row 1".
    FixGun::Param* GetParamOrDefault() {
        return _paramCache.GetOrDefault(Params, Common::GetType(PropsClass), "gun row " + std::to_string(id),
                                        JsonParamCache<FixGun::Param>::DbgError);
    }

private:
    JsonParamCache<FixGun::Param> _paramCache;
};

}  // namespace

// Nested ties a parameter class to its gun class; the search for a row's parameters relies on this
// link.
ENGINE_REGISTER(FixGun) { r.Nested<FixGun::Param>(); }
ENGINE_REGISTER(FixGun::Param) { r.Field("damage", &FixGun::Param::damage); }
// Registers no parameter class, so the search continues at FixGun and ends at FixGun::Param.
ENGINE_REGISTER(FixSnipeGun) {}
ENGINE_REGISTER(FixRocketGun) { r.Nested<FixRocketGun::RocketParam>(); }
ENGINE_REGISTER(FixRocketGun::RocketParam) { r.Field("radius", &FixRocketGun::RocketParam::radius); }
ENGINE_REGISTER(FixGunDeploy) {
    r.Field("id", &FixGunDeploy::id);
    r.Field("PropsClass", &FixGunDeploy::PropsClass);
    r.Field("Params", &FixGunDeploy::Params);
}

namespace {

TEST(JsonParamCache, ParsesOnceIntoTheNearestParamClass) {
    // Row 5 breaks off inside its JSON object, while rows 3 and 4 lack the JSON text and a known
    // class.
    const std::string text =
        "id\tPropsClass\tjs_Params\r\n"
        "1\tFixSnipeGun\t{\"damage\":7.5}\r\n"
        "2\tFixRocketGun\t{\"damage\":2,\"radius\":4}\r\n"
        "3\tFixGun\t\r\n"
        "4\tNoSuchGun\t{\"damage\":1}\r\n"
        "5\tFixGun\t{\"damage\":\r\n";
    auto table = TableDatabase::LoadByString(FixGunDeploy::StaticType(), text, "test/guns", "");
    ASSERT_TRUE(table);
    TableT<FixGunDeploy> t(table);

    // A class without its own parameter class uses its base's.
    FixGun::Param* snipe = t.GetSection(1)->GetParam();
    ASSERT_NE(snipe, nullptr);
    EXPECT_EQ(&snipe->GetType(), &FixGun::Param::StaticType());
    EXPECT_FLOAT_EQ(snipe->damage, 7.5f);
    EXPECT_EQ(t.GetSection(1)->GetParam(), snipe);  // kept on the record

    auto* rocket = dynamic_cast<FixRocketGun::RocketParam*>(t.GetSection(2)->GetParam());
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->radius, 4);
    EXPECT_FLOAT_EQ(rocket->damage, 2.0f);

    // Starts after the good rows and before row 3, so the zero below speaks for rows 3 and 4.
    engine::LogCapture log;
    EXPECT_EQ(t.GetSection(3)->GetParam(), nullptr);  // no JSON
    EXPECT_EQ(t.GetSection(4)->GetParam(), nullptr);  // unknown class
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);

    // A bad text is reported on every call.
    EXPECT_EQ(t.GetSection(5)->GetParam(), nullptr);
    // A failed parse is not kept: this second call parses again and brings the count to 2.
    EXPECT_EQ(t.GetSection(5)->GetParam(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST(JsonParamCache, AnEmptyColumnGivesTheDefaultsOfAClassWithItsOwnParameters) {
    const std::string text =
        "id\tPropsClass\tjs_Params\r\n"
        "1\tFixRocketGun\t\r\n"
        "2\tFixSnipeGun\t\r\n"
        "3\tFixRocketGun\t{\"radius\":3}\r\n";
    auto table = TableDatabase::LoadByString(FixGunDeploy::StaticType(), text, "test/guns", "");
    ASSERT_TRUE(table);
    TableT<FixGunDeploy> t(table);

    engine::LogCapture log;
    auto* rocket = dynamic_cast<FixRocketGun::RocketParam*>(t.GetSection(1)->GetParamOrDefault());
    ASSERT_NE(rocket, nullptr);
    // Radius 0 and damage 1 are the member initialisers, as no JSON was there to change them.
    EXPECT_EQ(rocket->radius, 0);
    EXPECT_FLOAT_EQ(rocket->damage, 1.0f);
    EXPECT_EQ(t.GetSection(1)->GetParamOrDefault(), rocket);  // kept: one error for the row
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("gun row 1"));

    // Only the family's base parameters: nothing to default, nothing to report.
    EXPECT_EQ(t.GetSection(2)->GetParamOrDefault(), nullptr);
    auto* given = dynamic_cast<FixRocketGun::RocketParam*>(t.GetSection(3)->GetParamOrDefault());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->radius, 3);
    // Still the one error of row 1: neither the silent null of row 2 nor the parsed text of row 3
    // adds another.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
