#pragma once
// The damage numbers and combat tips asked of UiHurtNumberX while this lives, in order, as
// the calls gave them (only those the widget takes: a live target, a damage record); each
// call still runs.
//
//   HurtNumberCalls hurt;
//   target->HitMgr()->Hurt(...);
//   EXPECT_EQ(hurt.numbers.back().value, 120);
//   EXPECT_EQ(hurt.tips.back().text, "闪避");

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/ui/battle/UiHurtNumberX.h"

struct HurtNumberCalls {
    // One tip asked for.
    struct Tip {
        engine::Ref<Creature> creature;
        std::string text;
        engine::Color color;
        int32_t iconItemId = 0;
        int32_t iconBuffId = 0;
        // The anchor form's transform and font size (none and 0 for the creature form).
        engine::Ref<engine::Transform> anchor;
        int32_t fontSize = 0;
        // The point form's place (atPoint set).
        engine::Vector3 position;
        bool atPoint = false;
    };

    std::vector<UiHurtNumberX::HurtNumber> numbers;
    std::vector<Tip> tips;

    hp::ScopedPatch number{
        "UiHurtNumberX.CreateHurtNumber", [this](hp::Call& call) {
            Creature* target = call.Arg<Creature*>(0);
            const DamageParam* p = call.Arg<const DamageParam*>(2);
            if (engine::IsAlive(target) && p)
                numbers.push_back({target, call.Arg<engine::Vector3>(1), p->HurtValue + p->ShieldHurtValue, p->IsCirt,
                                   p->IsCure, p->HitHead, p->HurtNumberIconItemId, p->DamageType, p->HurtNumberColor,
                                   p->HurtNumberStyle, p->HurtNumberScale, p->HurtNumberRanDmg});
            call.Body();
        }};
    // One hook for the three forms: (creature, text, colour, item, buff), (anchor, text,
    // colour, font size, item, buff) and (point, text, colour, font size, item, buff).
    hp::ScopedPatch tip{
        "UiHurtNumberX.CreateBuffTips", [this](hp::Call& call) {
            const std::string& text = call.Arg<std::string>(1);
            const engine::Color& color = call.Arg<engine::Color>(2);
            if (call.ArgCount() == 5) {
                if (Creature* target = call.Arg<Creature*>(0); engine::IsAlive(target))
                    tips.push_back(
                        {target, text, color, call.Arg<int32_t>(3), call.Arg<int32_t>(4), nullptr, 0, {}, false});
            } else if (call.slot->signature->params[0]->isPointer) {
                if (engine::Transform* anchor = call.Arg<engine::Transform*>(0); engine::IsAlive(anchor))
                    tips.push_back({nullptr,
                                    text,
                                    color,
                                    call.Arg<int32_t>(4),
                                    call.Arg<int32_t>(5),
                                    anchor,
                                    call.Arg<int32_t>(3),
                                    {},
                                    false});
            } else {
                tips.push_back({nullptr, text, color, call.Arg<int32_t>(4), call.Arg<int32_t>(5), nullptr,
                                call.Arg<int32_t>(3), call.Arg<engine::Vector3>(0), true});
            }
            call.Body();
        }};
};
