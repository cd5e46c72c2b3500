/*
 * Combines several creation events into one condition by asking each in list order on every check.
 * No progress is stored between checks.
 */
#include "game/missions/waves/MissionMoreGroupAllDieCondition.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"  // the creation event records its units
#include "game/missions/MissionCreateMonsterEvent.h"

ENGINE_REGISTER_COMPONENT(MissionMoreGroupAllDieCondition) {
    r.Field("CreateMonsterEvent", &MissionMoreGroupAllDieCondition::CreateMonsterEvent);
}

bool MissionMoreGroupAllDieCondition::CheckReadied() {
    HOTFIX(MissionMoreGroupAllDieCondition, CheckReadied);
    for (const engine::Ref<MissionCreateMonsterEvent>& entry : CreateMonsterEvent) {
        MissionCreateMonsterEvent* event = entry.Get();
        // The first event that is not all dead settles the answer, and the rest are not asked.
        if (event && !event->IsAllDie()) return false;
    }
    return true;
}

void MissionMoreGroupAllDieCondition::SetName() {
    HOTFIX(MissionMoreGroupAllDieCondition, SetName);
    const bool hasNull = std::any_of(CreateMonsterEvent.begin(), CreateMonsterEvent.end(),
                                     [](const engine::Ref<MissionCreateMonsterEvent>& e) { return !e.Get(); });
    // One report is made however many entries are null.
    if (hasNull) LogConfigError();
    // Three filled entries give "多批怪死亡_【3】"; a single null replaces the count with the error text.
    SetName("多批怪死亡_【" + (hasNull ? std::string("配置元素为空") : std::to_string(CreateMonsterEvent.size())) +
            "】");
}

MonsterGroupData* MissionMoreGroupAllDieCondition::GetSelectMonsterGroupData() {
    HOTFIX(MissionMoreGroupAllDieCondition, GetSelectMonsterGroupData);
    return nullptr;
}
