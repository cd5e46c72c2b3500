// Every skill key of the bundled skill table resolves to a skill class ("Monster" + key +
// "Skill"), so no bundled unit silently falls back to the plain skill; and no bundled action
// group shoots from a cover.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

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

// A humanoid's bursts fire from its aiming pose, which a unit in the cover pose never takes:
// a burst cast in cover stays in cast for good, and the unit, out of the auto-attack's reach
// while in cover, outlives its wave. Every group a unit that takes covers may run there (its
// born, special and normal groups and their follow-ups, when they are not barred from covers)
// leaves the cover before its first burst after an entry.
TEST(SkillRegistry, NoBundledGroupShootsFromACover) {
    TableSource::SetReader(TableSource::Folder("content"));
    std::map<int32_t, std::map<int32_t, std::string>> classes;  // unit row -> skill index -> key
    for (MonsterSkillDeploy* row : TableMgr::GetTable<MonsterSkillDeploy>())
        classes[row->belongId][row->skillIndex] = row->SkillClass;
    const std::set<std::string> bursts{"HumanShoot", "HumanMovingShoot"};
    int32_t checked = 0;
    for (MonsterDeploy* unit : TableMgr::GetTable<MonsterDeploy>()) {
        const std::map<int32_t, std::string>& skills = classes[unit->id];
        bool takesCovers = false;
        for (const auto& [index, key] : skills) takesCovers |= key == "HumanEnterCover";
        if (!takesCovers) continue;
        // The born groups run before any cover was taken.
        const size_t born = unit->bornAiGroup.size() + unit->bornSpecialAiGroup.size();
        std::vector<int32_t> groups = unit->bornAiGroup;
        for (const std::vector<int32_t>* list :
             {&unit->bornSpecialAiGroup, &unit->specialAiGroup, &unit->normalAiGroup})
            groups.insert(groups.end(), list->begin(), list->end());
        std::set<int32_t> seen;
        for (size_t i = 0; i < groups.size(); ++i) {
            MonsterAIDeploy* group = MonsterAIDeploy::GetDeploy(unit->id, groups[i]);
            if (!group || !seen.insert(groups[i]).second) continue;
            if (group->NextAction >= 0) groups.push_back(group->NextAction);
            if (group->CoverCast != 0 && group->CoverCast != 1) continue;  // never run in a cover
            ++checked;
            bool inCover = i >= born;
            for (int32_t action : group->Actions) {
                const auto it = skills.find(action);
                const std::string key = it == skills.end() ? "" : it->second;
                if (key == "HumanOutCover") inCover = false;
                if (key == "HumanEnterCover") inCover = true;
                EXPECT_FALSE(inCover && bursts.contains(key))
                    << "unit " << unit->id << ", group " << group->IndexId << ": skill " << action << " (" << key
                    << ") from the cover";
            }
        }
    }
    EXPECT_GT(checked, 0);
    TableSource::ResetReader();
    TableDatabase::UnLoadAll();
}
