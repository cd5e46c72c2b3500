/*
 * Forwards its questions to one creation event: whether all its enemies are dead, which group it
 * selected and what its node is called. It keeps no result of its own, so each call reflects the
 * event's present state.
 */
#include "game/missions/waves/MissionGroupAllDieCondition.h"

#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"  // the creation event records its units
#include "game/missions/MissionCreateMonsterEvent.h"

ENGINE_REGISTER_COMPONENT(MissionGroupAllDieCondition) {
    r.Field("CreateMonsterEvent", &MissionGroupAllDieCondition::CreateMonsterEvent);
}

bool MissionGroupAllDieCondition::CheckReadied() {
    HOTFIX(MissionGroupAllDieCondition, CheckReadied);
    MissionCreateMonsterEvent* event = CreateMonsterEvent.Get();
    return !event || event->IsAllDie();
}

void MissionGroupAllDieCondition::SetName() {
    HOTFIX(MissionGroupAllDieCondition, SetName);
    MissionCreateMonsterEvent* event = CreateMonsterEvent.Get();
    // A missing event is reported, but the name is still set, with the placeholder in the
    // brackets.
    if (!event) LogConfigError();
    SetName("一批怪死亡_【" + (event ? event->Name() : std::string("未配置")) + "】");
}

MonsterGroupData* MissionGroupAllDieCondition::GetSelectMonsterGroupData() {
    HOTFIX(MissionGroupAllDieCondition, GetSelectMonsterGroupData);
    MissionCreateMonsterEvent* event = CreateMonsterEvent.Get();
    return event ? event->GetSelectMonsterGroupData() : nullptr;
}
