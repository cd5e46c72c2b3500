#pragma once
// The public buff adds (BuffMgr::Add of one id with a caster), as they were asked, per
// manager, while the recorder lives: it listens through the hot-patch hooks of BuffMgr's
// Add, ClearAll and RemoveBuffById and then runs their own bodies. A manager's ClearAll
// drops its adds, and RemoveBuffById those of its id; an add refused for its null caster
// is not an add. Only one recorder at a time (the hooks hold one patch each).
//
//   BuffAddRecorder adds;
//   hero->BuffMgr()->Add(4, hero, 0, nullptr);
//   EXPECT_EQ(adds.Of(hero).back().BuffId, 4);

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/script/HotfixSlots.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"

class BuffAddRecorder {
public:
    struct AddedBuff {
        int32_t BuffId = 0;
        engine::Ref<Creature> Caster;
        int64_t AtkValue = 0;
        // A copy of the add's overrides taken at the add, or null.
        std::shared_ptr<BuffDynamicParam> ParamCopy;
        BuffDynamicParam* DynamicParam = nullptr;
        EBuffAttrType AttrType = EBuffAttrType::none;
    };

    BuffAddRecorder() {
        EXPECT_TRUE(hp::InstallPatch("BuffMgr.Add", &OnAdd, this));
        EXPECT_TRUE(hp::InstallPatch("BuffMgr.ClearAll", &OnClearAll, this));
        EXPECT_TRUE(hp::InstallPatch("BuffMgr.RemoveBuffById", &OnRemoveById, this));
    }
    ~BuffAddRecorder() {
        hp::InstallPatch("BuffMgr.Add", nullptr);
        hp::InstallPatch("BuffMgr.ClearAll", nullptr);
        hp::InstallPatch("BuffMgr.RemoveBuffById", nullptr);
    }
    BuffAddRecorder(const BuffAddRecorder&) = delete;
    BuffAddRecorder& operator=(const BuffAddRecorder&) = delete;

    // The adds asked of the creature's buff manager (none for a null creature).
    const std::vector<AddedBuff>& Of(Creature* creature) {
        static const std::vector<AddedBuff> none;
        if (!creature) return none;
        auto found = adds_.find(creature->BuffMgr());
        return found == adds_.end() ? none : found->second;
    }

private:
    static BuffAddRecorder& Self(hp::Call& call) { return *static_cast<BuffAddRecorder*>(call.slot->patchData); }

    static void OnAdd(hp::Call& call) {
        // The one-id add; the list add calls it for each of its ids.
        if (call.slot->signature->params[0]->kind == hp::Kind::Int) {
            Creature* caster = call.Arg<Creature*>(1);
            if (caster) {
                AddedBuff added;
                added.BuffId = call.Arg<int32_t>(0);
                added.Caster = caster;
                added.AtkValue = call.Arg<int64_t>(2);
                if (BuffDynamicParam* p = call.Arg<BuffDynamicParam*>(3)) {
                    added.ParamCopy = p->Clone();
                    added.DynamicParam = added.ParamCopy.get();
                }
                if (BuffDeploy* row = added.BuffId > 0 ? TableMgr::GetDeploy<BuffDeploy>(added.BuffId) : nullptr)
                    added.AttrType = row->AttrClass;
                Self(call).adds_[static_cast<const BuffMgr*>(call.self)].push_back(std::move(added));
            }
        }
        call.Body();
    }
    static void OnClearAll(hp::Call& call) {
        Self(call).adds_.erase(static_cast<const BuffMgr*>(call.self));
        call.Body();
    }
    static void OnRemoveById(hp::Call& call) {
        auto found = Self(call).adds_.find(static_cast<const BuffMgr*>(call.self));
        if (found != Self(call).adds_.end()) {
            const int32_t id = call.Arg<int32_t>(0);
            std::erase_if(found->second, [id](const AddedBuff& a) { return a.BuffId == id; });
        }
        call.Body();
    }

    // By manager (identity only: never dereferenced).
    std::map<const BuffMgr*, std::vector<AddedBuff>> adds_;
};
