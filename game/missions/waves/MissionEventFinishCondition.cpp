/*
 * Makes one event's completion a condition. CheckReadied asks the event through GetFinish, while
 * OnUpdate serves only the debug log and has no influence on the result.
 */
#include "game/missions/waves/MissionEventFinishCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"  // the creation event records its units
#include "game/kernel/Dbg.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/waves/MissionBaseEvent.h"

ENGINE_REGISTER_COMPONENT(MissionEventFinishCondition) {
    r.Field("MissionBaseEvent", &MissionEventFinishCondition::MissionBaseEvent)
        .Field("debug", &MissionEventFinishCondition::debug)
        .Field("lastCheck", &MissionEventFinishCondition::lastCheck);
}

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

void MissionEventFinishCondition::OnUpdate() {
    HOTFIX(MissionEventFinishCondition, OnUpdate);
    MissionBaseCondition::OnUpdate();
    // The base update above runs on each call; only the report is throttled. With lastCheck at
    // 10.0, a call at 10.5 returns and one at 11.1 logs and moves lastCheck to 11.1.
    if (!debug || engine::Time::GameTime() - lastCheck <= 1.0f) return;
    lastCheck = engine::Time::GameTime();
    ::MissionBaseEvent* event = MissionBaseEvent.Get();
    std::string watched = "null";
    if (event) watched = event->Name() + " (" + event->GetType().FullName() + ")";
    // This prints the event's own flag, not GetFinish(), so it can read True while the condition
    // still waits for son events.
    Dbg::Log("[cw]MissionBaseEvent" + watched + " IsFinish:" + TrueFalse(event && event->IsFinish));
    std::string children = "[cw]Children:\n";
    // The argument true takes in inactive nodes too, which is why activeSelf is printed for each.
    for (MissionCreateMonsterEvent* e : GetGameObject()->GetComponentsInChildren<MissionCreateMonsterEvent>(true))
        children += "name:" + e->Name() + " activeSelf:" + TrueFalse(e->GetGameObject()->ActiveSelf()) +
                    " PreFinish:" + TrueFalse(e->PreFinish) + " IsFinish:" + TrueFalse(e->IsFinish) + "\n";
    Dbg::Log(children);
}

bool MissionEventFinishCondition::CheckReadied() {
    HOTFIX(MissionEventFinishCondition, CheckReadied);
    ::MissionBaseEvent* event = MissionBaseEvent.Get();
    return !event || event->GetFinish();
}

void MissionEventFinishCondition::SetName() {
    HOTFIX(MissionEventFinishCondition, SetName);
    ::MissionBaseEvent* event = MissionBaseEvent.Get();
    if (!event) LogConfigError();
    // Calls the inherited overload that takes a string, not this method again.
    SetName("事件结束_【" + (event ? event->Name() : std::string("未配置")) + "】");
}
