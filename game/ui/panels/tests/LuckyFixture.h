#pragma once
// The lucky panels' test world: PanelsTest with a hero of a chosen base maximum, the
// floating tips over creatures recorded, a finish counter and a wait for a pop-up to open.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/panels/tests/PanelsFixture.h"

class LuckyTest : public PanelsTest {
protected:
    explicit LuckyTest(std::map<std::string, std::string> tables = {}) : PanelsTest(std::move(tables)) {
        GamePause::Revert();
    }
    ~LuckyTest() override { GamePause::Revert(); }

    struct Tip {
        std::string text;
        engine::Color color;
    };
    // A mission with the hero at the given base maximum (and full hit points).
    Mission* StartLucky(int64_t maxHp = 1000, int32_t id = 1, ESceneType type = ESceneType::Normal) {
        Mission* mission = kit.StartMission({.id = id, .type = type, .waveCount = 10});
        hero = kit.SpawnCharacter({.name = "Hero", .hp = maxHp});
        GamePlayer::SetActiveCharacter(hero);
        return mission;
    }
    CreatureAttrMgr* Attr() { return hero->AttrMgr(); }
    // The shown Single view of T once its opening has finished, or null.
    template <class T>
    T* WaitOpen(int frames = 120) {
        StepUntil(
            [] {
                T* v = XUI_Manager::GetInstance<T>();
                return v && v->GetGameObject()->ActiveSelf() && v->XUI_OpenView::InOpen;
            },
            frames);
        T* v = XUI_Manager::GetInstance<T>();
        return v && v->GetGameObject()->ActiveSelf() && v->XUI_OpenView::InOpen ? v : nullptr;
    }
    template <class T>
    bool Closed() {
        T* v = XUI_Manager::GetInstance<T>();
        return !v || !v->GetGameObject()->ActiveSelf();
    }
    // Frames for that many real seconds.
    void StepReal(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds - 1e-4f;
        while (engine::Time::UnscaledTime() < end) kit.Step(1);
    }
    std::function<void()> Finish() {
        return [this] { ++finished; };
    }

    int finished = 0;
    std::vector<Tip> tips;
    PanelPatch tipPatch{"UiHurtNumberX.CreateBuffTips", [this](hp::Call& call) {
                            if (call.ArgCount() == 5 && call.Arg<Creature*>(0) == hero)
                                tips.push_back({call.Arg<std::string>(1), call.Arg<engine::Color>(2)});
                        }};
};
