#pragma once
// The floating damage numbers, as far as start-up, the scene flow and the hit pipeline
// use them. Header only and recording (Created, in order); the HUD subsystem draws them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"

class UiHurtNumberX {
public:
    // Empties the queue.
    static void Clear() { queued_ = 0; }
    // Shows the oldest queued number when one is due (none is queued until the HUD lands).
    static void OnUpdate() {
        if (OnUpdateHook) OnUpdateHook();
    }
    static int Queued() { return queued_; }

    // The values of one number, copied at the call.
    struct HurtNumber {
        engine::Ref<Creature> creature;
        engine::Vector3 position;
        int64_t value = 0;  // HurtValue + ShieldHurtValue
        bool isCirt = false;
        bool isCure = false;
        bool hitHead = false;
        int32_t iconItemId = 0;
        EDamageType damageType{};
        engine::Color color;
        ENumberStyle style = ENumberStyle::Default;
    };
    // Shows the number of one hit at the position.
    static void CreateHurtNumber(Creature* creature, const engine::Vector3& position, const DamageParam* param) {
        if (!creature || !param) return;
        Created.push_back({creature, position, param->HurtValue + param->ShieldHurtValue, param->IsCirt, param->IsCure,
                           param->HitHead, param->HurtNumberIconItemId, param->DamageType, param->HurtNumberColor,
                           param->HurtNumberStyle});
    }
    static inline std::vector<HurtNumber> Created;

    // One floating tip over a creature.
    struct BuffTip {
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
    // Shows a floating tip over the creature, with the item's icon when the id is not 0.
    static void CreateBuffTips(Creature* creature, const std::string& text, const engine::Color& color,
                               int32_t iconItemId, int32_t iconBuffId) {
        if (!creature) return;
        BuffTips.push_back({creature, text, color, iconItemId, iconBuffId, nullptr, 0});
    }
    // Shows a floating tip at a scene transform (a cover, a prop) in the given font size.
    static void CreateBuffTips(engine::Transform* anchor, const std::string& text, const engine::Color& color,
                               int32_t fontSize, int32_t iconItemId, int32_t iconBuffId) {
        if (!anchor) return;
        BuffTips.push_back({nullptr, text, color, iconItemId, iconBuffId, anchor, fontSize});
    }
    // Shows a floating tip at a point of the scene in the given font size.
    static void CreateBuffTips(const engine::Vector3& pos, const std::string& text, const engine::Color& color,
                               int32_t fontSize, int32_t iconItemId, int32_t iconBuffId) {
        BuffTips.push_back({nullptr, text, color, iconItemId, iconBuffId, nullptr, fontSize, pos, true});
    }
    static inline std::vector<BuffTip> BuffTips;
    // Heal tips (green), the local hero's hurt numbers, and the electric and poison looks.
    static inline const engine::Color CureColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    static inline const engine::Color LocalHurtColor = engine::Color(1.0f, 0.11f, 0.15f, 1.0f);
    static inline const engine::Color ElectricColor = engine::Color(0.0f, 0.9f, 1.0f, 1.0f);
    static inline const engine::Color PoisontColor = engine::Color(0.85f, 0.29f, 0.87f, 1.0f);
    // The colour of the numbers of the extra-bullet buff's hits (light blue).
    static inline const engine::Color ExtraBulletColor = engine::Color(0.16f, 0.65f, 1.0f, 1.0f);
    // Called by every tick when set (tests see the order of the world tick).
    static inline std::function<void()> OnUpdateHook;

private:
    static inline int queued_ = 0;
};
