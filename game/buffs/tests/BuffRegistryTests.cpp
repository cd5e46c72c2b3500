// Every buff kind a table may name resolves to its effect class ("Buff" + kind + "Attr"),
// so no bundled or designer row falls back to an error at its first use.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/TypeInfo.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/EBuffAttrType.h"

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
