/*
 * Keeps at most one pooled ring effect on a projectile and scales it by the distance to the hero.
 * The ring arrives through a callback, so each request takes a ticket, and an arrival that no
 * longer fits is handed straight back. The owner must call Show first, then OnUpdate every frame,
 * and pass on its death and destruction, which remove the ring.
 */
#include "game/ui/battle/UIMonsterGrenadesWarn.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/presentation/EffectFactory.h"

UIMonsterGrenadesWarn::UIMonsterGrenadesWarn(Creature* owner) : _monster(owner) {}

// Callbacks still waiting share this flag and learn from it that the object is gone.
UIMonsterGrenadesWarn::~UIMonsterGrenadesWarn() { *_alive = false; }

// The effect is pooled, so the reference alone proves nothing. If the stored count is 4 and the
// effect now says 5, it belongs to someone else and null is returned.
Effect* UIMonsterGrenadesWarn::Circle() const {
    HOTFIX(UIMonsterGrenadesWarn, Circle);
    Effect* e = _effect.Get();
    return e && !e->InCache && e->HandOutCount == _handOut ? e : nullptr;
}

bool UIMonsterGrenadesWarn::OwnerUsable() const {
    HOTFIX(UIMonsterGrenadesWarn, OwnerUsable);
    Creature* owner = _monster.Get();
    return owner && !owner->InCache && !owner->InDie();
}

void UIMonsterGrenadesWarn::Remove() {
    HOTFIX(UIMonsterGrenadesWarn, Remove);
    // Makes any request still loading stale, so its ring cannot appear after the removal.
    ++_ticket;
    if (Effect* e = Circle()) EffectFactory::DestroyEffect(e, 0);
    _effect = nullptr;
}

void UIMonsterGrenadesWarn::Show(engine::Transform* parent) {
    HOTFIX(UIMonsterGrenadesWarn, Show, parent);
    _parent = parent;
    Remove();
    // Starting from 0, a first Show ends with ticket 2 and a second with 4; the ring that arrives
    // for ticket 2 is then destroyed.
    const int32_t ticket = ++_ticket;
    EffectFactory::CreateEffect(
        effectUrl,
        [this, ticket, alive = _alive](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            // Its owner gone, dead or pooled (or the ring asked again) meanwhile.
            if (!*alive || ticket != _ticket || !OwnerUsable() || !_parent.Get()) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            _effect = effect;
            // Taken at arrival, so Circle can later tell this use of the effect from the next.
            _handOut = effect->HandOutCount;
            effect->Bind(_parent.Get());
            effect->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void UIMonsterGrenadesWarn::OnUpdate() {
    HOTFIX(UIMonsterGrenadesWarn, OnUpdate);
    Creature* owner = _monster.Get();
    if (!owner || owner->InCache) {
        Remove();
        return;
    }
    Effect* ring = Circle();
    Creature* hero = GamePlayer::ActiveCharacter();
    engine::Transform* parent = _parent.Get();
    if (!ring || !hero || !parent) return;
    // A projectile 5 units from the hero gives scale 0.5, one at 20 units gives 2; there is no
    // upper limit.
    const float s = (parent->Position() - hero->GetTransform()->Position()).Magnitude() / _maxDist;
    ring->GetTransform()->SetLocalScale(engine::Vector3(s, s, s));
}

void UIMonsterGrenadesWarn::OnEnterDie() {
    HOTFIX(UIMonsterGrenadesWarn, OnEnterDie);
    Remove();
}

void UIMonsterGrenadesWarn::OnPreDestroy() {
    HOTFIX(UIMonsterGrenadesWarn, OnPreDestroy);
    Remove();
}

void UIMonsterGrenadesWarn::OnDestroy() {
    HOTFIX(UIMonsterGrenadesWarn, OnDestroy);
    Remove();
}
