#pragma once
// The base of every humanoid enemy (the gunmen and the zombie): a replaceable head model,
// put on by the buffs that change heads, and the effect played when the head is shot off.
//
//   unit->AddHeadPrefab("model/head/pumpkin.prefab", "effect/explode/pumpkin.prefab");
//   unit->PlaySpecialHeadEffect();   // a head-shot kill: the replacement's effect once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"

namespace engine {
class GameObject;
}

class MonsterHumanBase : public MonsterBase {
    ENGINE_COMPONENT(MonsterHumanBase, MonsterBase)
public:
    // The head-off effect of a unit without a replacement head's own.
    static constexpr const char* DefaultHeadEffect = "effect/explode/baozha_baotou.prefab";

    // Puts the head model on the head slot once it has loaded and remembers the effect to
    // play when that head is shot off.
    void AddHeadPrefab(const std::string& headPath, const std::string& dieEffectPath);
    // Takes the replacement head off (and forgets its effect).
    void RemoveHeadPrefab();
    // Plays the head-off effect at the head slot's position of the moment; the
    // replacement's effect is used once, later head-offs play the default one.
    virtual void PlaySpecialHeadEffect();

    engine::GameObject* OtherHead() const { return _otherHead.Get(); }
    const std::string& ChangeHeadDieEffect() const { return _changeHeadDieEffect; }

    void OnEnterDie(EDamageType type) override;
    void OnPreDestroy() override;

private:
    engine::Ref<engine::GameObject> _otherHead;
    std::string _changeHeadDieEffect;
    // Numbers the head requests: a load that finishes after a newer request or a removal
    // is thrown away.
    uint32_t _headRequest = 0;
};
