#pragma once
// The hit-point bar over an enemy unit, as far as the units use it until the battle HUD
// is built: binding takes a bar for a non-boss unit whose row shows one (or shows the
// unit's bar again) and hands it to the unit; every bind is recorded.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"

class UIMonsterHUD : public engine::Component {
    ENGINE_COMPONENT(UIMonsterHUD, engine::Component)
public:
    static void BindHud(MonsterBase* unit) {
        Binds.emplace_back(unit);
        MonsterDeploy* row = unit->Deploy();
        if (!row || !row->showHpHud || unit->IsIntensity(MonsterIntensity::Boss, false)) return;
        if (UIMonsterHUD* bar = unit->Hud()) {
            ++bar->ShowCount;
            return;
        }
        auto* bar = engine::GameObject::Create("UIMonsterHUD")->AddComponent<UIMonsterHUD>();
        bar->Master = unit;
        bar->ShowCount = 1;
        unit->SetHud(bar);
    }

    // Every BindHud call, in order.
    static inline std::vector<engine::Ref<MonsterBase>> Binds;
    // While true the bar stays hidden / stays shown.
    void ForceHide(bool b) { forceHide = b; }
    void AlwaysShow(bool b) { alwaysShow = b; }

    engine::Ref<MonsterBase> Master;
    int ShowCount = 0;
    bool forceHide = false;
    bool alwaysShow = false;
};
