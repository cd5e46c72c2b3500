#pragma once
// The type icon over an enemy unit, as far as the units use it until the battle HUD is
// built: binding takes an icon for a unit whose row shows a bar (or shows the unit's
// icon again) and hands it to the unit; every bind is recorded.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"

class UIMonsterHudIcon : public engine::Component {
    ENGINE_COMPONENT(UIMonsterHudIcon, engine::Component)
public:
    static void BindHud(MonsterBase* unit) {
        Binds.emplace_back(unit);
        MonsterDeploy* row = unit->Deploy();
        if (!row || !row->showHpHud) return;
        if (UIMonsterHudIcon* icon = unit->HudIcon()) {
            ++icon->ShowCount;
            return;
        }
        auto* icon = engine::GameObject::Create("UIMonsterHudIcon")->AddComponent<UIMonsterHudIcon>();
        icon->Master = unit;
        icon->ShowCount = 1;
        unit->SetHudIcon(icon);
    }

    // Every BindHud call, in order.
    static inline std::vector<engine::Ref<MonsterBase>> Binds;
    // A count-down above the unit in that colour; every call is recorded.
    void ShowSkillTime(float seconds, const engine::Color& color) { SkillTimes.push_back({seconds, color}); }
    struct SkillTime {
        float seconds = 0;
        engine::Color color;
    };

    engine::Ref<MonsterBase> Master;
    int ShowCount = 0;
    std::vector<SkillTime> SkillTimes;
};
