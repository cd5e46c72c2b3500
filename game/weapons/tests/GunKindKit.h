#pragma once
// Shared by the gun-kind tests: a kind's row (a rifle row with the class and its JSON), the
// kind's gun bound to an owner, and one holder frame on the controlled clock.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

// A rifle row (id) naming the kind and carrying its parameters.
inline GunDeploy* KindRow(GunRows& rows, int32_t id, const std::string& kind, const std::string& json) {
    GunDeploy* row = rows.Row(id);
    row->PropsClass = kind;
    row->Params = json;
    return row;
}

// The kind's gun on a model with a muzzle 0.5 ahead, bound to human (none: no owner).
template <class T>
T* MakeKind(GunDeploy* row, IHuman* human) {
    return MakeGunOf<T>(row, human);
}

// One frame of the holder's step: the gun's update, then its fire step unless it reloads.
inline void GunFrame(CombatTestKit& kit, Gun* gun) {
    kit.Step();
    gun->AlwaysUpdate();
    if (!gun->ClipMgr()->UpdateReload()) gun->OnUpdateFire();
}

// The game times of the shots fired over the frames (a shot: the clip went down).
inline std::vector<float> ShotTimes(CombatTestKit& kit, Gun* gun, int frames) {
    std::vector<float> times;
    for (int i = 0; i < frames; ++i) {
        const int32_t before = gun->ClipCount();
        GunFrame(kit, gun);
        for (int32_t k = gun->ClipCount(); k < before; ++k) times.push_back(engine::Time::GameTime());
    }
    return times;
}
