#include "game/boot/Loader.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeData.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/framework/UIDialogTop.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UiMainCityBg.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace {

// Street ids from this one on are not streets of the map: the current street is taken.
constexpr int32_t FirstNonStreetId = 51;

// A mission whose scene could not be made: the main city is already left, so the
// player is told and taken back there.
void MissionLoadFailed(int32_t missionId) {
    Dbg::LogError(engine::Format("mission {0}: the scene could not be loaded", missionId));
    UIDialogTop::ShowSingle(G::R("关卡加载失败，请返回主城"), "", "", [] { SceneLoader::EnterMainCity(nullptr); });
}

engine::RoutineHandle StartFlowRoutine(engine::Routine routine) { return GameWorld::StartRoutine(std::move(routine)); }

engine::Routine WaitLoadMainCityRoutine(engine::Ref<GameScene>* keptRoot);
engine::Routine DoEnterMainCityRoutine(std::function<void()> action);

// The load behind the loading view, 0.1 s of real time after the view was delivered.
engine::Routine DelayedLoad(engine::Ref<UiLoadingView> view, bool insert, int32_t id, bool mainCity,
                            GameScene::FinishCallback finish) {
    co_await engine::WaitRealSeconds(0.1f);
    GameScene::ProgressCallback progress = [view](float p) {
        if (UiLoadingView* v = view.Get()) v->Process(p);
    };
    if (mainCity) {
        GameScene::Load(id, std::move(progress), std::move(finish));
    } else {
        Mission::LoadMission(id, insert, std::move(progress), std::move(finish));
    }
}

}  // namespace

// ---- Loader ----

void Loader::BeforeLoad() {
    HOTFIX_STATIC(Loader, BeforeLoad);
    if (GameScene* root = GameScene::ActiveScene()) root->OnDestroyed();
}

void Loader::LoadWithLoadingView(bool insert, int32_t id, bool mainCity, GameScene::FinishCallback finish) {
    HOTFIX_STATIC(Loader, LoadWithLoadingView, insert, id, mainCity, finish);
    BeforeLoad();
    XUI_Manager::Show(UiMissionLoadingView::StaticType(), [insert, id, mainCity, finish](XUI_Instance* shown) {
        UiLoadingView* view = shown ? shown->As<UiLoadingView>() : nullptr;
        if (view) {
            view->Process(0.0f);
            view->GetTransform()->SetLocalScale(engine::Vector3::One);
            view->SetLoadingInfo(id);
        }
        // Without its view (a template that cannot be read, logged) the change still goes on:
        // the old scene is already left.
        StartFlowRoutine(DelayedLoad(engine::Ref<UiLoadingView>(view), insert, id, mainCity, finish));
    });
}

void Loader::LoadImpl(int32_t sceneId, bool insert, bool mainCity, GameScene::FinishCallback finish) {
    HOTFIX_STATIC(Loader, LoadImpl, sceneId, insert, mainCity, finish);
    BeforeLoad();
    if (mainCity) {
        GameScene::Load(
            sceneId, [](float) {}, std::move(finish));
    } else {
        Mission::LoadMission(
            sceneId, insert, [](float) {}, std::move(finish));
    }
}

engine::Routine Loader::WaitLoadMainCityScene() {
    HOTFIX_STATIC(Loader, WaitLoadMainCityScene);
    return WaitLoadMainCityRoutine(&mainCityRoot_);
}

// ---- SceneLoader ----

void SceneLoader::EnterMission(int32_t streetId, int32_t streetMissionId, int32_t missionId,
                               const std::vector<ConsumeData>* consume) {
    HOTFIX_STATIC(SceneLoader, EnterMission, streetId, streetMissionId, missionId, consume);
    // Checked before anything changes: an unknown mission must not leave the main city.
    MissionDeploy* deploy = TableMgr::GetDeploy<MissionDeploy>(missionId);
    if (!deploy) {
        Dbg::LogError(engine::Format("EnterMission: mission id : {0} not exist", missionId));
        return;
    }
    if (!ClickInterval.NextTime()) return;
    FightNumberMgr::Init();
    const bool endless = deploy->SceneType == ESceneType::Endless;
    StreetDataMgr::SetSelectStreetId(streetId < FirstNonStreetId ? streetId : StreetDataMgr::GetCurrentStreetId());
    // Offline runs have no profile until the start screen logs in.
    if (PlayerData* player = PlayerDataMgr::Data()) {
        player->BattleStartCount += 1;
        PlayerDataMgr::SavePlayerData();
    }
    PlayEnterMissionSound();
    GameScene::PreEnterScene();
    MissionDataMgr::CreateMissionData(streetId, streetMissionId, missionId);
    MissionDataMgr::Data().ConsumeData = consume ? *consume : std::vector<ConsumeData>{};
    LoadWithLoadingView(false, missionId, false, [endless, missionId](GameScene* root) {
        if (!root) return MissionLoadFailed(missionId);
        if (endless) {
            if (Mission* mission = Mission::ActiveMission()) mission->EndlessMgr()->EnterStage();
        } else {
            MissionWaveMgr::WaveMgr()->StartWave(1, false);
        }
        if (GuideMgr::BShowNoviceTeaching(missionId)) UINoviceTeaching::Show();
    });
    AdMgr::LoadAd(1, nullptr);
    SDKUtils::InvokeReflect("PreLoadAdBatch", {static_cast<int32_t>(deploy->SceneType)});
}

void SceneLoader::InsertMission(int32_t missionId) {
    HOTFIX_STATIC(SceneLoader, InsertMission, missionId);
    // As for a new start: an unknown mission must not leave the main city.
    if (!TableMgr::GetDeploy<MissionDeploy>(missionId)) {
        Dbg::LogError(engine::Format("InsertMission: mission id : {0} not exist", missionId));
        return;
    }
    FightNumberMgr::Init();
    GameScene::PreEnterScene();
    LoadWithLoadingView(true, missionId, false, [missionId](GameScene* root) {
        if (!root) return MissionLoadFailed(missionId);
        MissionDataMgr::InsertMission(missionId, MissionDataMgr::Data());
    });
}

void SceneLoader::EnterMainCity(std::function<void()> action) {
    HOTFIX_STATIC(SceneLoader, EnterMainCity, action);
    StartFlowRoutine(DoEnterMainCity(std::move(action)));
}

engine::Routine SceneLoader::DoEnterMainCity(std::function<void()> action) {
    HOTFIX_STATIC(SceneLoader, DoEnterMainCity, action);
    return DoEnterMainCityRoutine(std::move(action));
}

void SceneLoader::CheckAutoPopup() {
    HOTFIX_STATIC(SceneLoader, CheckAutoPopup);
    UiMainCityView::TryInsertMission();
    PVPMgr::TryShowPvpReward();
    EndlessMgr::TryShowEndlessReward();
}

void SceneLoader::PlayEnterMissionSound() {
    HOTFIX_STATIC(SceneLoader, PlayEnterMissionSound);
    Sound::FadeOutMusic(2);
}

namespace {

engine::Routine WaitLoadMainCityRoutine(engine::Ref<GameScene>* keptRoot) {
    Loader::BeforeLoad();
    *keptRoot = nullptr;
    auto done = std::make_shared<bool>(false);
    GameScene::Load(
        0, [](float) {},
        [done, keptRoot](GameScene* root) {
            *keptRoot = root;
            *done = true;
        });
    // The load always finishes, with or without a root: the wait ends either way.
    while (!*done) co_await engine::NextFrame();
    if (!keptRoot->Get()) Dbg::LogError("WaitLoadMainCityScene: the main city scene could not be loaded");
}

void SetProcess(const engine::Ref<UiLoadingView>& view, float value) {
    if (UiLoadingView* v = view.Get()) v->Process(value);
}

engine::Routine DoEnterMainCityRoutine(std::function<void()> action) {
    // Routines are named locals and callbacks point into this frame: they run only inside
    // the nested routines, and temporaries of a co_await expression must not own anything
    // (g++ 12 destroys them twice).
    GameScene::PreEnterScene();
    UiMainCityView::startLoadTime = engine::Time::UnscaledTime();
    engine::Ref<UiLoadingView> view;
    engine::Routine show = XUI_Manager::YieldShow(
        UiMissionLoadingView::StaticType(), [&view](XUI_Instance* v) { view = v ? v->As<UiLoadingView>() : nullptr; });
    co_await show;

    SetProcess(view, 0.0f);
    engine::Routine load = Loader::WaitLoadMainCityScene();
    co_await load;
    if (!Loader::MainCityRoot()) {
        // No way on without a main city: take the loading view down and say so.
        if (UiLoadingView* v = view.Get()) XUI_Manager::Close(v, nullptr);
        UIDialogTop::ShowSingle(G::R("主城加载失败，请重新启动游戏"), "", "", nullptr);
        co_return;
    }

    SetProcess(view, 0.3f);
    engine::Routine background = XUI_Manager::YieldShow(UiMainCityBg::StaticType(), nullptr);
    co_await background;
    SetProcess(view, 0.4f);
    engine::Routine currency = XUI_Manager::YieldShow(UiGoldPower::StaticType(), nullptr);
    co_await currency;
    SetProcess(view, 0.5f);
    HeroDataMgr::Init();
    engine::Routine page = UiMainCityView::Show([&view](float step) {
        if (UiLoadingView* v = view.Get()) v->Process(v->Process() + step);
    });
    co_await page;
    engine::Routine guide = UIFirstGameGuide::TryShow();
    co_await guide;
    co_await engine::WaitSeconds(1.0f);

    FightNumberMgr::Init();
    SceneLoader::CheckAutoPopup();
    if (action) {
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
    SDKUtils::InvokeReflect("PreLoadAdBatch", {static_cast<int32_t>(ESceneType::MainCity)});
}

}  // namespace
