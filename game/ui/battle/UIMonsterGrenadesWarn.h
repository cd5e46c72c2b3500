#pragma once
// The red warning circle under a grenade thrown by an enemy: it follows the grenade and
// grows with the grenade's distance from the active hero. Header only.
//
//   UIMonsterGrenadesWarn warn(grenade);
//   warn.Show(grenade->GetTransform());
//   warn.OnUpdate();                        // each frame

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/presentation/EffectFactory.h"

class UIMonsterGrenadesWarn {
public:
    static constexpr const char* CirclePath = "effect/explode/hongquan01.prefab";

    explicit UIMonsterGrenadesWarn(Creature* owner) : _owner(owner) {}

    // Releases any circle held and makes a new one under parent; a circle that arrives
    // when the owner is gone, dying or pooled is released at once.
    void Show(engine::Transform* parent) {
        Release();
        _parent = parent;
        const int ticket = ++_ticket;
        EffectFactory::CreateEffect(
            CirclePath,
            [this, ticket, alive = _alive](Effect* effect) {
                if (!effect) return;
                if (!*alive || ticket != _ticket || !OwnerUsable() || !_parent.Get()) {
                    EffectFactory::DestroyEffect(effect, 0);
                    return;
                }
                _circle = effect;
                effect->GetTransform()->SetParent(_parent.Get(), false);
                effect->GetTransform()->SetLocalPosition(engine::Vector3());
                effect->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
                effect->Play(nullptr, true);
            },
            false, std::nullopt, false);
    }
    // Releases the circle when the owner is gone or pooled, else scales it to a tenth of
    // the distance from the parent to the active hero.
    void OnUpdate() {
        Creature* owner = _owner.Get();
        if (!owner || owner->InCache) {
            Release();
            return;
        }
        Effect* circle = _circle.Get();
        Creature* hero = GamePlayer::ActiveCharacter();
        engine::Transform* parent = _parent.Get();
        if (!circle || !hero || !parent) return;
        const float s = (parent->Position() - hero->GetTransform()->Position()).Magnitude() / 10.0f;
        circle->GetTransform()->SetLocalScale(engine::Vector3(s, s, s));
    }
    void OnEnterDie() { Release(); }
    void OnPreDestroy() { Release(); }
    void OnDestroy() {
        Release();
        *_alive = false;
    }
    ~UIMonsterGrenadesWarn() { *_alive = false; }

    // The circle shown, or null.
    Effect* Circle() const { return _circle.Get(); }

private:
    bool OwnerUsable() const {
        Creature* owner = _owner.Get();
        return owner && !owner->InCache && !owner->InDie();
    }
    void Release() {
        ++_ticket;
        if (Effect* circle = _circle.Get()) EffectFactory::DestroyEffect(circle, 0);
        _circle = nullptr;
    }

    engine::Ref<Creature> _owner;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<Effect> _circle;
    int _ticket = 0;
    // Read by a creation that arrives after this object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
