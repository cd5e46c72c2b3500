/*
 * Picks random ids from a creature's sound rows and plays them through audio sources that Source
 * creates on demand. InitSound has to find the rows first; without them the hit, death, born and
 * footstep calls return silently. OnUpdate keeps the ground material fresh, and PlayFootStepSound
 * uses it to choose a row. Pause and resume arrive as events and touch only the sources that
 * already exist.
 */
#include "game/combat/creatures/CreatureSfxMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/kernel/ColliderUtility.h"
#include "game/presentation/Sound.h"

namespace {
constexpr float SourceMaxDistance = 50.0f;
}

// Only stores the creature; its rows are read later, by InitSound. listening_ records that the two
// handlers are registered, so that whichever of OnDestroy and the destructor comes first removes
// them.
CreatureSfxMgr::CreatureSfxMgr(Creature* master) : _master(master) {
    GameEventCenter::AddListener("GamePause", {this, &CreatureSfxMgr::OnGamePause});
    GameEventCenter::AddListener("BeforeGameConitnue", {this, &CreatureSfxMgr::BeforeGameConitnue});
    listening_ = true;
}

CreatureSfxMgr::~CreatureSfxMgr() {
    // Covers an object deleted without OnDestroy: the event centre would otherwise keep handlers
    // that point to freed memory.
    if (listening_) GameEventCenter::RemoveListener(static_cast<const void*>(this));
}

void CreatureSfxMgr::InitSound() {
    HOTFIX(CreatureSfxMgr, InitSound);
    CreatureDeploy* row = _master->Deploy();
    // A plan id below 1 means no sound row, and soundDeploy stays null.
    if (row && row->soundPlanId >= 1) soundDeploy = CreatureSoundDeploy::GetDeploy(row->soundPlanId);
    // The footstep table is named by the sound row, so this step must follow the lookup above.
    if (soundDeploy && !soundDeploy->footStepTable.empty())
        soundFootStepTable = CreatureFootStepSoundDeploy::GetTable(soundDeploy->footStepTable);
}

void CreatureSfxMgr::OnUpdate() {
    HOTFIX(CreatureSfxMgr, OnUpdate);
    CheckFootMaterial();
}

void CreatureSfxMgr::CheckFootMaterial() {
    HOTFIX(CreatureSfxMgr, CheckFootMaterial);
    const float now = engine::Time::GameTime();
    // Limits the raycast to about two per second of game time. After a check at 10.0 the next time
    // is 10.5, and a call at exactly 10.5 still returns.
    if (now <= m_nextCheckFootMaterialTime) return;
    engine::RaycastHit hit;
    // The ray starts 0.2 above the creature's position, because one that starts level with the
    // ground surface could miss it.
    const engine::Vector3 from = _master->GetTransform()->Position() + engine::Vector3(0, 0.2f, 0);
    m_currFootMaterial = engine::Physics::Raycast(from, engine::Vector3::Down, &hit)
                             ? ColliderUtility::GetEntityMaterial(hit.collider)
                             : EntityMaterial::Null;
    m_nextCheckFootMaterialTime = now + 0.5f;
}

void CreatureSfxMgr::PlayHitSound() {
    HOTFIX(CreatureSfxMgr, PlayHitSound);
    if (soundDeploy) PlayRandomSound(soundDeploy->hit, false);
}

void CreatureSfxMgr::PlayDieSound() {
    HOTFIX(CreatureSfxMgr, PlayDieSound);
    if (soundDeploy) PlayRandomSound(soundDeploy->dead, false);
}

void CreatureSfxMgr::PlayBornSound() {
    HOTFIX(CreatureSfxMgr, PlayBornSound);
    if (!soundDeploy) return;
    PlayRandomSound(soundDeploy->born, false);
    // The loop plays on its own source, apart from the one-shot born sound above.
    PlayRandomSound(soundDeploy->loopSound, true);
}

void CreatureSfxMgr::PlayFootStepSound() {
    HOTFIX(CreatureSfxMgr, PlayFootStepSound);
    if (!soundFootStepTable) return;
    // A material set through SetFootMaterial wins over the measured one until it is set back to
    // Null. A material without a row makes no sound.
    const EntityMaterial m = FootStepMeterial != EntityMaterial::Null ? FootStepMeterial : m_currFootMaterial;
    if (CreatureFootStepSoundDeploy* row = soundFootStepTable.GetSection(m)) PlayRandomSound(row->normal, false);
}

void CreatureSfxMgr::PlayRandomSound(const std::vector<int32_t>& sounds, bool isLoop) {
    HOTFIX(CreatureSfxMgr, PlayRandomSound, sounds, isLoop);
    // Must come before the draw, since an empty list has no valid index. The draw relies on Range
    // not returning its upper bound: with three ids it has to give 0, 1 or 2.
    if (sounds.empty()) return;
    const int32_t id = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(sounds.size())))];
    if (isLoop) Sound::PlayAudio(LoopSource(), id, true, nullptr);
    else Sound::PlayAudioOneShot(MainAudioSource(), id, 1.0f);
}

void CreatureSfxMgr::PlaySkillLoopSound(const std::vector<int32_t>& sounds) {
    HOTFIX(CreatureSfxMgr, PlaySkillLoopSound, sounds);
    if (sounds.empty()) return;
    const int32_t id = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(sounds.size())))];
    // Uses a source separate from the born loop, so both can play together and StopSkillLoopSound
    // ends only this one.
    Sound::PlayAudio(SkillLoopSource(), id, true, nullptr);
}

void CreatureSfxMgr::StopSkillLoopSound() {
    HOTFIX(CreatureSfxMgr, StopSkillLoopSound);
    // Reads the slot directly instead of calling SkillLoopSource, which would create a source just
    // to stop it.
    if (engine::AudioSource* s = _skillLoopSource.Get()) Sound::StopAudio(s);
}

// The slot is taken by reference so that a new source is stored in the member and later calls
// return the same one.
engine::AudioSource* CreatureSfxMgr::Source(engine::Ref<engine::AudioSource>& slot) {
    HOTFIX(CreatureSfxMgr, Source, slot);
    if (!slot) slot = Sound::Create3DAudioSource(_master->GetGameObject(), SourceMaxDistance, true);
    return slot.Get();
}

engine::AudioSource* CreatureSfxMgr::MainAudioSource() {
    HOTFIX(CreatureSfxMgr, MainAudioSource);
    return Source(_mainAudioSource);
}

engine::AudioSource* CreatureSfxMgr::LoopSource() {
    HOTFIX(CreatureSfxMgr, LoopSource);
    return Source(_loopSource);
}

engine::AudioSource* CreatureSfxMgr::GunReloadingAudioSource() {
    HOTFIX(CreatureSfxMgr, GunReloadingAudioSource);
    return Source(_gunReloadingAudioSource);
}

engine::AudioSource* CreatureSfxMgr::SkillLoopSource() {
    HOTFIX(CreatureSfxMgr, SkillLoopSource);
    return Source(_skillLoopSource);
}

void CreatureSfxMgr::OnGamePause(const EventArg& arg) {
    HOTFIX(CreatureSfxMgr, OnGamePause, arg);
    // The same four slots are listed in BeforeGameConitnue and Reset; a further source has to be
    // added to all three lists.
    for (auto* slot : {&_loopSource, &_gunReloadingAudioSource, &_mainAudioSource, &_skillLoopSource})
        if (engine::AudioSource* s = slot->Get()) s->Pause();
}

void CreatureSfxMgr::BeforeGameConitnue(const EventArg& arg) {
    HOTFIX(CreatureSfxMgr, BeforeGameConitnue, arg);
    for (auto* slot : {&_loopSource, &_gunReloadingAudioSource, &_mainAudioSource, &_skillLoopSource})
        if (engine::AudioSource* s = slot->Get()) s->UnPause();
}

void CreatureSfxMgr::Reset() {
    HOTFIX(CreatureSfxMgr, Reset);
    for (auto* slot : {&_loopSource, &_gunReloadingAudioSource, &_mainAudioSource, &_skillLoopSource}) {
        if (engine::AudioSource* s = slot->Get()) engine::Object::DestroyNow(s);
        // Emptying the slot after destroying its source is what makes Source build a new one on
        // the next request.
        slot->Reset();
    }
}

// Can run twice: the flag guards the listeners, and empty slots are skipped. Dropping the rows at
// the end silences later hit, death, born and footstep calls.
void CreatureSfxMgr::OnDestroy() {
    HOTFIX(CreatureSfxMgr, OnDestroy);
    if (listening_) {
        GameEventCenter::RemoveListener("GamePause", {this, &CreatureSfxMgr::OnGamePause});
        GameEventCenter::RemoveListener("BeforeGameConitnue", {this, &CreatureSfxMgr::BeforeGameConitnue});
        listening_ = false;
    }
    Reset();
    soundDeploy = nullptr;
    soundFootStepTable = {};
}
