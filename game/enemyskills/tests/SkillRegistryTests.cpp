// Every skill key of the bundled skill table resolves to a skill class ("Monster" + key +
// "Skill"), so no bundled unit silently falls back to the plain skill.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeInfo.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/Common.h"

TEST(SkillRegistry, EveryBundledSkillKeyResolvesToASkillClass) {
    TableSource::SetReader(TableSource::Folder("content"));
    int32_t rows = 0;
    for (MonsterSkillDeploy* row : TableMgr::GetTable<MonsterSkillDeploy>()) {
        ++rows;
        const engine::TypeInfo* type = Common::GetPrefixType("Monster", row->SkillClass, "Skill");
        ASSERT_NE(type, nullptr) << "row " << row->Id << ": " << row->SkillClass;
        EXPECT_TRUE(Common::IsType(&MonsterSkill::StaticType(), type)) << "row " << row->Id;
    }
    EXPECT_GT(rows, 0);
    TableSource::ResetReader();
    TableDatabase::UnLoadAll();
}
