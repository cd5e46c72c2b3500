// Every buff kind a table may name resolves to its effect class ("Buff" + kind + "Attr"),
// so no bundled or designer row falls back to an error at its first use.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/buffs/effects/BuffEffectText.h"

TEST(BuffRegistry, EveryKindResolvesToItsClass) {
    for (EBuffAttrType kind : engine::EnumValues<EBuffAttrType>()) {
        // No class stands behind the empty kind, the end mark and the critical-damage kind,
        // which the damage rules read directly.
        if (kind == EBuffAttrType::none || kind == EBuffAttrType::END || kind == EBuffAttrType::AddCirtDamage) continue;
        const std::string name = "Buff" + std::string(engine::EnumName(kind)) + "Attr";
        const engine::TypeInfo* type = BuffAttr::GetType(kind);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(std::string(type->Name()), name);
    }
}

// Description numbers are written as the game's formatter writes a float: a product that
// misses its decimal value by the last bit still shows as that value.
TEST(BuffEffectText, NumbersShowSevenSignificantDigits) {
    const float thirty = 0.3f * 100.0f;  // 30.000002 as the closest float
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{thirty, "30"}, Case{25.0f, "25"}, Case{0.5f, "0.5"}, Case{2.75f, "2.75"}, Case{0.1f * 3.0f, "0.3"}}) {
        EXPECT_EQ(BuffEffectText::Number(c.value), c.text) << c.value;
    }
}
