#pragma once
// The skull marker over an enemy marked by the quick-draw skill, as far as the skill uses
// it: a pooled marker ("ui/prefabsx/battle3DUI/xMonsterSkull.prefab", at most 10 active)
// bound to the enemy for a total time. Header only and recording (each marker's enemy,
// time and skull; the active ones); the battle HUD draws them.
//
//   UIMonsterSkull::Create(enemy, 3, [](UIMonsterSkull* skull) { ... });
//   skull->ShowSkull();  skull->Release();

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"

class UIMonsterSkull {
public:
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xMonsterSkull.prefab";
    static constexpr int MaxActive = 10;

    // A marker bound to the enemy for totalTime seconds, handed to the callback (none when
    // ten are active already or there is no enemy).
    static void Create(MonsterBase* monster, float totalTime, const std::function<void(UIMonsterSkull*)>& callback) {
        if (!monster || ActiveCount() >= MaxActive) return;
        UIMonsterSkull* skull = nullptr;
        for (const auto& parked : Pool()) {
            if (parked->Active) continue;
            skull = parked.get();
            break;
        }
        if (!skull) {
            Pool().push_back(std::make_unique<UIMonsterSkull>());
            skull = Pool().back().get();
        }
        skull->Monster = monster;
        skull->TotalTime = totalTime;
        skull->SkullShown = false;
        skull->Active = true;
        if (callback) callback(skull);
    }
    // Once per marker: shrinks the circle and shows the skull.
    void ShowSkull() {
        if (SkullShown) return;
        SkullShown = true;
        ++SkullShowCount;
    }
    // Back to the pool.
    void Release() {
        Active = false;
        Monster = nullptr;
    }

    static int ActiveCount() {
        return static_cast<int>(
            std::count_if(Pool().begin(), Pool().end(), [](const auto& skull) { return skull->Active; }));
    }
    // Every marker made, in order (the pool).
    static std::vector<std::unique_ptr<UIMonsterSkull>>& Pool() {
        static std::vector<std::unique_ptr<UIMonsterSkull>> pool;
        return pool;
    }
    // Drops every marker (between tests).
    static void ClearAll() { Pool().clear(); }

    engine::Ref<MonsterBase> Monster;
    float TotalTime = 0;
    bool SkullShown = false;
    int SkullShowCount = 0;
    bool Active = false;
};
