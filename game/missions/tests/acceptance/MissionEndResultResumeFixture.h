#pragma once
// The end of a fight and its records on the bundled content: the scene-flow fixture's fast
// engine with the storage layer's tick after each frame (as the game world runs it), the
// fight button's entry into a mission, and a killer that ends every enemy the wave script
// creates a second after it appears. The screens of the end of a fight are the real ones;
// their static entries are also recorded (when and with what they were called).

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/tests/MissionContentFixture.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UiMissionDead.h"

// Runs a patchable method's own body after noting the call, while alive.
struct NotedCall {
    NotedCall(const char* method, std::function<void(hp::Call&)> note) : name(method), fn(std::move(note)) {
        EXPECT_TRUE(hp::InstallPatch(
            name,
            [](hp::Call& call) {
                static_cast<NotedCall*>(call.slot->patchData)->fn(call);
                call.Body();
            },
            this));
    }
    ~NotedCall() { hp::InstallPatch(name, nullptr); }
    NotedCall(const NotedCall&) = delete;
    NotedCall& operator=(const NotedCall&) = delete;
    const char* name;
    std::function<void(hp::Call&)> fn;
};

class MissionEndResultResume : public MissionContentFixture {
protected:
    void SetUp() override {
        MissionContentFixture::SetUp();
        UIMissionEndLink::InShow = false;
        current_ = this;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        current_ = nullptr;
        UIMissionEndLink::InShow = false;
        GamePause::Revert();
        MissionContentFixture::TearDown();
    }

    // The fight button's entry; true once the mission runs its first wave.
    bool EnterMission(int32_t streetId, int32_t streetMissionId, int32_t missionId) {
        Step(40);  // past the fight button's click interval
        SceneLoader::EnterMission(streetId, streetMissionId, missionId, nullptr);
        return StepUntil(
            [] {
                MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
                return Mission::ActiveMission() && Mission::InitFinish && waves && waves->StartedWave == 1;
            },
            900);
    }
    // Steps frames, ending due enemies, until done (false when it never came).
    bool PlayUntil(const std::function<bool()>& done, int frames = 30 * 180) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Tick();
            KillDue();
        }
        return done();
    }
    static int32_t CurrentWave() {
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    }

    // Frames, each followed by the storage layer's tick.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            SaveDataMgr::Update();
        }
    }
    // Kills the enemies whose second is up (a unit pooled or spawned again meanwhile is left).
    void KillDue() {
        if (!killing) return;
        const float now = engine::Time::GameTime();
        for (PendingKill& k : kills_) {
            MonsterBase* unit = k.unit.Get();
            if (k.dueAt < 0 || now < k.dueAt) continue;
            k.dueAt = -1;
            if (!unit || unit->UniqueId != k.uniqueId || unit->InDie()) continue;
            Creature* hero = heroKills ? GamePlayer::ActiveCharacter() : nullptr;
            if (!hero) {
                unit->HitMgr()->DirectDie(EDamageType::DirectDie, true);
                continue;
            }
            // The hero's bullet: the kill counts for him (tasks, kill logs).
            DamageParam hit;
            unit->AttrMgr()->SetHpZero();
            unit->HitMgr()->LogicDie(hero, 0, unit->GetTransform()->Position(), &hit, EDamageType::Bullet, true, false);
        }
    }

    // Enemies stay alive while false.
    bool killing = true;
    // The killer's blows count as the active hero's kills when true.
    bool heroKills = false;

    // The end screens' static entries: the death screen's reasons, the results, and the
    // unscaled times of the banner's and the result's calls.
    std::vector<std::string> deadReasons;
    std::vector<Mission::MissionEndData> results;
    float winShownAt = -1;
    float resultShownAt = -1;
    NotedCall deadShow{"UiMissionDead.Show",
                       [this](hp::Call& call) { deadReasons.push_back(call.Arg<std::string>(0)); }};
    NotedCall resultShow{"UIMissionEnd.ShowInfo", [this](hp::Call& call) {
                             results.push_back(call.Arg<Mission::MissionEndData>(1));
                             resultShownAt = engine::Time::UnscaledTime();
                         }};
    NotedCall winShow{"UIMissionWin.Show", [this](hp::Call&) { winShownAt = engine::Time::UnscaledTime(); }};

    // Mission 90: mission 1's scene and waves (wave rows 9001 on) with that many revives on
    // offer by ad.
    static void MakeMissionNinety(int32_t adRebornCount) {
        const MissionDeploy* one = TableMgr::GetDeploy<MissionDeploy>(1);
        ASSERT_TRUE(one);
        auto row = std::make_unique<MissionDeploy>(*one);
        row->id = 90;
        row->AdRebornCount = adRebornCount;
        TableMgr::GetTable<MissionDeploy>().SetSection(90, std::move(row));
        int32_t nextId = 9001;
        for (const MissionWaveDeploy* wave : MissionWaveDeploy::GetDeployTableByMission(1)) {
            auto copy = std::make_unique<MissionWaveDeploy>(*wave);
            copy->id = nextId;
            copy->mission = 90;
            TableMgr::GetTable<MissionWaveDeploy>().SetSection(nextId++, std::move(copy));
        }
    }

    template <class T>
    static T* LastView() {
        std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
        return views.empty() ? nullptr : views.back();
    }
    // The result screen's back button once its sequence has shown it, then the links'
    // close button when the links came: the way back to the main city.
    bool LeaveByTheEndScreens() {
        if (!StepUntil([] { return LastView<UIMissionEnd>() && LastView<UIMissionEnd>()->AnimDone(); }, 30 * 20))
            return false;
        LastView<UIMissionEnd>()->Bind()->BtnBack->onClick.Invoke();
        if (results.empty() || results.back().PassedAll) return true;
        if (!StepUntil([] { return LastView<UIMissionEndLink>() != nullptr; }, 60)) return false;
        LastView<UIMissionEndLink>()->Bind()->BtnClose->onClick.Invoke();
        return true;
    }

private:
    struct PendingKill {
        engine::Ref<MonsterBase> unit;
        uint64_t uniqueId = 0;
        float dueAt = 0;
    };

    static void OnMonsterCreate(const EventArg& arg) {
        if (!current_) return;
        if (MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg); unit && *unit)
            current_->kills_.push_back(
                {engine::Ref<MonsterBase>(*unit), (*unit)->UniqueId, engine::Time::GameTime() + 1.0f});
    }
    static inline MissionEndResultResume* current_ = nullptr;
    std::vector<PendingKill> kills_;
};
