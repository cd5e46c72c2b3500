#pragma once
// Visual effects by resource path or battle effect type, as far as the kernel and the
// combat core use them. Until the effects
// subsystem lands the factory creates nothing (as for a missing resource: the created
// callback never runs), unless a tool or test installs a creator.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/config/CameraDeploy.h"

// A pooled visual effect. The stand-in records what was asked of it (plays, with or
// without sound, the self-return flag); the particle systems come with the effects
// subsystem.
class Effect : public engine::Component {
    ENGINE_COMPONENT(Effect, engine::Component)
public:
    // Returns itself to its pool once finished.
    void AutoDestory(bool enable) { autoDestory = enable; }
    // Plays the effect, with its sound when playSound is true.
    void Play(std::function<void()> finishNotify, bool playSound) {
        playing = true;
        withSound = playSound;
        ++playCount;
        onFinish = std::move(finishNotify);
    }
    // The effect's own audio source (surface sounds play on it), added on first use.
    engine::AudioSource* AudioSource() {
        if (engine::AudioSource* s = audioSource_.Get()) return s;
        engine::AudioSource* s = GetGameObject()->GetComponent<engine::AudioSource>();
        if (!s) {
            s = GetGameObject()->AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
        }
        audioSource_ = s;
        return s;
    }

    // True while the effect waits in its pool.
    bool InCache = false;

    bool autoDestory = false;
    bool playing = false;
    bool withSound = false;
    int playCount = 0;
    std::function<void()> onFinish;

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

class EffectFactory {
public:
    // Creates, once per process, the object "EffectFactory" and the inactive object
    // "EffectPool" (the root of pooled effects), both kept across scene changes.
    static void Init() {
        if (factoryObject_) return;
        engine::GameObject* factory = engine::GameObject::Create("EffectFactory");
        engine::Scenes::KeepAcrossScenes(factory);
        engine::GameObject* pool = engine::GameObject::Create("EffectPool");
        pool->SetActive(false);
        engine::Scenes::KeepAcrossScenes(pool);
        factoryObject_ = factory;
        poolObject_ = pool;
    }
    // Destroys every pooled effect and empties the pools (nothing is pooled until the
    // effects subsystem lands; the count is kept for tests).
    static void ClearAll() { ++ClearAllCount; }
    static inline int ClearAllCount = 0;
    // The root of pooled effects; null before Init.
    static engine::GameObject* EffectPool() { return poolObject_.Get(); }

    using CreatedNotify = std::function<void(Effect*)>;
    using Creator = std::function<void(const std::string& effectName, CreatedNotify notify)>;

    // Creates the effect and hands it to notify: at once, as for a pooled effect, or in the
    // next frame, as for one that has to be loaded (SetAnswerLater).
    static void CreateEffect(const std::string& effectName, CreatedNotify notify, bool bCheckDistance,
                             std::optional<engine::Vector3> pos, bool isImport) {
        if (!creator_) return;
        if (answerLater_) {
            engine::MainThreadQueue::Post([effectName, notify = std::move(notify)]() mutable {
                if (creator_) creator_(effectName, std::move(notify));
            });
            return;
        }
        creator_(effectName, std::move(notify));
    }
    // A one-shot effect: made, placed at pos, returned to its pool when finished and played
    // with its sound (the blasts and bursts of the weapons and creatures).
    static void PlayAt(const std::string& effectName, const engine::Vector3& pos) {
        if (effectName.empty()) return;
        CreateEffect(
            effectName,
            [pos](Effect* effect) {
                if (!engine::IsAlive(effect)) return;
                effect->GetTransform()->SetPosition(pos);
                effect->AutoDestory(true);
                effect->Play(nullptr, true);
            },
            false, pos, false);
    }
    // The effect of a battle effect type (its path from the battle effect table); nothing
    // when the table has no path for it.
    static void CreateEffect(int32_t effectType, CreatedNotify notify) {
        std::optional<std::string> path = BattleEffectDeploy::GetPath(effectType);
        if (path && !path->empty()) CreateEffect(*path, std::move(notify), false, std::nullopt, false);
    }
    // Takes the effect back at once for a delay of 0 or less, else after delay seconds of
    // game time; a missing effect or one already in its pool is ignored. Pooling comes with
    // the effects subsystem, so the effect's object is destroyed.
    static void DestroyEffect(Effect* effect, float delay) {
        if (!engine::IsAlive(effect) || effect->InCache) return;
        engine::Object::Destroy(effect->GetGameObject(), delay > 0 ? delay : 0.0f);
    }
    // The stand-in's seams: who makes effects, and whether they arrive in the next frame.
    static void SetCreator(Creator creator) { creator_ = std::move(creator); }
    static void SetAnswerLater(bool later) { answerLater_ = later; }

private:
    static inline Creator creator_;
    static inline bool answerLater_ = false;
    static inline engine::Ref<engine::GameObject> factoryObject_;
    static inline engine::Ref<engine::GameObject> poolObject_;
};
