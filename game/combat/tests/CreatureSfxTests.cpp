// Creature sounds: rows, sources made on first use, footsteps and the game pause.

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/Sound.h"

namespace {

class CreatureSfx : public CombatTest {};

TEST_F(CreatureSfx, SourcesAreMadeOnFirstUseAndFollowThePause) {
    TestCreature* c = kit.SpawnCreature({.name = "C", .soundPlanId = 1});
    CreatureSfxMgr* sfx = c->SfxMgr();
    GameEventCenter::Send("GamePause");  // nothing made by a pause
    EXPECT_EQ(c->GetGameObject()->GetComponent<engine::AudioSource>(), nullptr);

    sfx->PlaySkillLoopSound({7});
    engine::AudioSource* skill = sfx->SkillLoopSource();
    ASSERT_TRUE(skill);
    EXPECT_EQ(sfx->SkillLoopSource(), skill);
    EXPECT_FLOAT_EQ(skill->maxDistance, 50);
    EXPECT_FLOAT_EQ(skill->minDistance, 10);
    EXPECT_EQ(skill->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(skill->spatialBlend, 1);
    auto count = [](const char* op) {
        int n = 0;
        for (const engine::AudioCall& call : engine::AudioModule::Current()->Calls()) n += call.op == op;
        return n;
    };
    GameEventCenter::Send("GamePause");  // only the source that exists
    EXPECT_EQ(count("Pause"), 1);
    GameEventCenter::Send("BeforeGameConitnue");
    EXPECT_EQ(count("UnPause"), 1);
    sfx->MainAudioSource();
    GameEventCenter::Send("GamePause");
    EXPECT_EQ(count("Pause"), 3);
    ASSERT_FALSE(Sound::Plays.empty());
    EXPECT_TRUE(Sound::Plays.back().loop);
    EXPECT_EQ(Sound::Plays.back().soundId, 7);

    sfx->Reset();  // the sources go; the next use makes new ones
    kit.Step();
    EXPECT_NE(sfx->SkillLoopSource(), nullptr);
}

TEST_F(CreatureSfx, RowsFootstepsAndBornSounds) {
    TestCreature* c = kit.SpawnCreature({.name = "C", .soundPlanId = 1});
    CreatureSfxMgr* sfx = c->SfxMgr();
    ASSERT_TRUE(sfx->soundDeploy);
    ASSERT_TRUE(sfx->soundFootStepTable);
    CreatureSoundDeploy* row = sfx->soundDeploy;
    // A row without a plan keeps the sound row held.
    c->Deploy()->soundPlanId = 0;
    sfx->InitSound();
    EXPECT_EQ(sfx->soundDeploy, row);

    // The ground is concrete (the kit's floor); a fixed material wins over it.
    kit.StepSeconds(0.1f);
    sfx->OnUpdate();
    EXPECT_EQ(sfx->CurrFootMaterial(), EntityMaterial::Concrete);
    Sound::Plays.clear();
    sfx->PlayFootStepSound();
    ASSERT_EQ(Sound::Plays.size(), 1u);
    EXPECT_EQ(Sound::Plays.back().soundId, 12);
    sfx->SetFootMaterial(EntityMaterial::Metal);
    for (int i = 0; i < 20; ++i) sfx->PlayFootStepSound();
    for (const Sound::PlayRecord& p : Sound::Plays) EXPECT_TRUE(p.soundId == 12 || p.soundId == 13);
    sfx->SetFootMaterial(EntityMaterial::Water);  // no row: silent
    const size_t n = Sound::Plays.size();
    sfx->PlayFootStepSound();
    EXPECT_EQ(Sound::Plays.size(), n);

    sfx->PlayBornSound();  // born is empty, loopSound too: nothing plays
    sfx->PlayDieSound();
    EXPECT_EQ(Sound::Plays.back().soundId, 11);
    EXPECT_TRUE(Sound::Plays.back().oneShot);
}

}  // namespace
