#pragma once
// A creature's own sounds (spawn, loop, hit, death, footsteps on the ground it stands
// on) and its four 3D sources, through which its guns, bullets and skills play too.
// Sources are made on first use; a creature without a sound row is silent.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/GameEventCenter.h"

namespace engine {
class AudioSource;
}
class Creature;

class CreatureSfxMgr {
public:
    explicit CreatureSfxMgr(Creature* master);
    ~CreatureSfxMgr();

    void InitSound();
    void OnUpdate();
    void PlayHitSound();
    void PlayDieSound();
    void PlayBornSound();
    void PlayFootStepSound();
    void PlayRandomSound(const std::vector<int32_t>& sounds, bool isLoop);
    void PlaySkillLoopSound(const std::vector<int32_t>& sounds);
    void StopSkillLoopSound();
    void SetFootMaterial(EntityMaterial material) { FootStepMeterial = material; }

    engine::AudioSource* MainAudioSource();
    engine::AudioSource* LoopSource();
    engine::AudioSource* GunReloadingAudioSource();
    engine::AudioSource* SkillLoopSource();

    void OnGamePause(const EventArg& arg);
    void BeforeGameConitnue(const EventArg& arg);
    // Destroys the sources; the next use makes new ones.
    void Reset();
    // Removes the listeners, resets, forgets the rows (the creature is being destroyed).
    void OnDestroy();

    EntityMaterial FootStepMeterial = EntityMaterial::Null;
    CreatureSoundDeploy* soundDeploy = nullptr;
    TableT<CreatureFootStepSoundDeploy> soundFootStepTable;
    EntityMaterial CurrFootMaterial() const { return m_currFootMaterial; }

private:
    void CheckFootMaterial();
    engine::AudioSource* Source(engine::Ref<engine::AudioSource>& slot);

    Creature* _master;
    float m_nextCheckFootMaterialTime = 0;
    EntityMaterial m_currFootMaterial = EntityMaterial::Null;
    engine::Ref<engine::AudioSource> _skillLoopSource;
    engine::Ref<engine::AudioSource> _loopSource;
    engine::Ref<engine::AudioSource> _gunReloadingAudioSource;
    engine::Ref<engine::AudioSource> _mainAudioSource;
    bool listening_ = false;
};
