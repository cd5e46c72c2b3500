#pragma once
// What the HUD's off-screen arrow tells the mission's enemy-fire limiter, for enemy
// scenarios that run without a UI root: every frame its unit is reported on screen
// (AddControl) when its centre projects strictly inside x -30 .. width + 30, y 0 ..
// height of the main camera, else off screen (OutScreen); once the unit is gone, dead or
// parked it is reported off screen and the reporter removes itself.
//
//   OnScreenReporter::Attach(unit);

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"

class OnScreenReporter : public engine::Component {
    ENGINE_COMPONENT(OnScreenReporter, engine::Component)
public:
    static OnScreenReporter* Attach(MonsterBase* unit) {
        auto* reporter = engine::GameObject::Create("OnScreenReporter")->AddComponent<OnScreenReporter>();
        reporter->unit = unit;
        return reporter;
    }

    void OnUpdate() override {
        Mission* mission = Mission::ActiveMission();
        ::MonsterHitRateCenterMgr* limiter = mission ? mission->MonsterHitRateCenterMgr() : nullptr;
        MonsterBase* u = unit.Get();
        if (!engine::IsAlive(u) || u->InDie() || u->InCache) {
            if (limiter) limiter->OutScreen(u);
            engine::GameObject::Destroy(GetGameObject());
            return;
        }
        if (!limiter) return;
        if (OnScreen(u)) limiter->AddControl(u);
        else limiter->OutScreen(u);
    }

    engine::Ref<MonsterBase> unit;

private:
    static bool OnScreen(MonsterBase* u) {
        engine::Camera* camera = CameraMain::MainCamera();
        if (!camera) return false;
        const engine::Vector3 p = camera->WorldToScreenPoint(u->Center());
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        return p.x > -30 && p.x < w + 30 && p.y > 0 && p.y < h;
    }
};
