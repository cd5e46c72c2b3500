#pragma once
// The off-screen arrow marker of one enemy unit, as far as the shooting limiter needs it
// until the battle HUD is built: every frame it tells the mission's limiter whether its
// unit is on screen, and it recycles itself once the unit dies or is parked. The arrow
// itself (its picture and placement at the screen edge) is the HUD's.
//
//   auto* arrow = engine::GameObject::Create("UIMonsterArrow")->AddComponent<UIMonsterArrow>();
//   arrow->Master = unit;

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"

class UIMonsterArrow : public engine::Component {
    ENGINE_COMPONENT(UIMonsterArrow, engine::Component)
public:
    engine::Ref<MonsterBase> Master;

    // An arrow for the unit (the battle HUD's root makes one per new enemy it tracks).
    static UIMonsterArrow* Create(MonsterBase* monster) {
        auto* arrow = engine::GameObject::Create("UIMonsterArrow")->AddComponent<UIMonsterArrow>();
        arrow->Master = monster;
        return arrow;
    }

    void OnUpdate() override {
        HOTFIX_INLINE(UIMonsterArrow, OnUpdate);
        if (recycled_) return;
        Mission* mission = Mission::ActiveMission();
        ::MonsterHitRateCenterMgr* limiter = mission ? mission->MonsterHitRateCenterMgr() : nullptr;
        MonsterBase* unit = Master.Get();
        if (!engine::IsAlive(unit) || unit->InDie() || unit->InCache) {
            if (limiter) limiter->OutScreen(unit);
            Recycle();
            return;
        }
        if (!limiter) return;
        if (OnScreen(unit)) limiter->AddControl(unit);
        else limiter->OutScreen(unit);
    }

    // Whether the unit's centre projects strictly inside x -30 .. width + 30, y 0 .. height.
    bool OnScreen(MonsterBase* unit) {
        HOTFIX_INLINE(UIMonsterArrow, OnScreen, unit);
        engine::Camera* camera = CameraMain::MainCamera();
        if (!camera) return false;
        const engine::Vector3 p = camera->WorldToScreenPoint(unit->Center());
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        return p.x > -30 && p.x < w + 30 && p.y > 0 && p.y < h;
    }

    bool Recycled() const { return recycled_; }

private:
    void Recycle() {
        HOTFIX_INLINE(UIMonsterArrow, Recycle);
        recycled_ = true;
        Master = nullptr;
        engine::GameObject::Destroy(GetGameObject());
    }

    bool recycled_ = false;
};
