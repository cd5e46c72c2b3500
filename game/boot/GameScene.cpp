/*
 * Changes scenes and cleans up behind them. Load turns an id into a table record and starts a
 * routine that loads the scene, waits a frame, then makes a root component of the class the record
 * names; creating that root makes it the active scene and ends the previous root. SceneEnter and
 * SceneLeave change the statics activeScene_ and root_ together. When a root is destroyed, the
 * sweep runs first and the statics are cleared after it. The session's share of the sweep, two
 * methods of GamePlayer, is defined here as well.
 */
#include "game/boot/GameScene.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/CharacterFactory.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/Pool.h"
#include "game/kernel/Yielders.h"
#include "game/missions/drops/DropItemFactory.h"
#include "game/missions/objects/SceneObjectBase.h"
#include "game/missions/units/PropFactory.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UISceneObjectHud.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"
#include "game/weapons/guns/GunFactory.h"

ENGINE_REGISTER_COMPONENT(GameScene) {}

namespace {

// Scene loads run on the world's routine host (the launcher), which outlives every scene.
engine::RoutineHandle StartSceneRoutine(engine::Routine routine) { return GameWorld::StartRoutine(std::move(routine)); }

// LoadImpl reporting into the first half of `progress`, its root kept in `kept`.
// A named routine for the caller to await: temporaries of a co_await expression
// must not own anything (g++ 12).
engine::Routine LoadRootInFirstHalf(::SceneDeploy* deploy, const GameScene::ProgressCallback& progress,
                                    std::shared_ptr<engine::Ref<GameScene>> kept) {
    // Both lambdas hold copies, so nothing refers to the caller's `progress` once this returns.
    // LoadImpl's reports of 0.5 and 1.0 reach the caller as 0.25 and 0.5.
    return GameScene::LoadImpl(
        deploy,
        [progress](float p) {
            if (progress) progress(p * 0.5f);
        },
        [kept](GameScene* root) { *kept = root; });
}

// True when a scene other than the one active before (its handle) is active now and
// is the one the path names (a scene is named after its file).
bool IsNewActiveScene(int beforeHandle, const std::string& scenePath) {
    const engine::Scene* now = engine::Scenes::Active();
    // Reloading the scene that is already active gives the same name before and after, so the name
    // alone could not tell a failed load from a good one; the handle does.
    if (!now || now->Handle() == beforeHandle) return false;
    // Only the last slash and the last dot count: "maps/city.v2.scene" gives "city.v2", and a path
    // with neither is compared whole.
    const size_t slash = scenePath.rfind('/');
    std::string stem = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    return now->Name() == stem;
}

engine::Routine LoadSceneRoutine(::SceneDeploy* deploy, GameScene::ProgressCallback progress,
                                 GameScene::FinishCallback finish);
engine::Routine LoadImplRoutine(::SceneDeploy* deploy, GameScene::ProgressCallback progress,
                                GameScene::FinishCallback finish);
}  // namespace

// ---- Root life cycle ----

void GameScene::OnCreate() {
    HOTFIX(GameScene, OnCreate);
    CommonObject::OnCreate();
    SceneEnter(this);
    OnEnter();
}

void GameScene::OnDestroyed() {
    HOTFIX(GameScene, OnDestroyed);
    // The sweep runs while this root is still the active scene, so an OnLeave override can still
    // read ActiveScene() and Root(); SceneLeave then drops both.
    OnLeave();
    SceneLeave(this);
    CommonObject::OnDestroyed();
}

void GameScene::OnEnter() { HOTFIX(GameScene, OnEnter); }

// The steps are static calls that take nothing from this root, so the sweep is game-wide whichever
// root runs it. An override that leaves it out would carry pooled objects, tweens and sounds into
// the next scene.
void GameScene::OnLeave() {
    HOTFIX(GameScene, OnLeave);
    Dbg::Log("GameScene.OnLeave");
    GamePlayer::OnSceneLeave();
    GamePause::Revert();
    XUI_Manager::Clear();
    engine::Tweens::KillAll(false);
    Sound::StopEnvironmentMusic(3);
    Sound::StopMusic();
    Sound::StopMusic2();
    Sound::ClearSoundCache();
    SpriteAtlasMgr::ClearCache();
}

void GameScene::SceneEnter(GameScene* root) {
    HOTFIX_STATIC(GameScene, SceneEnter, root);
    GameScene* previous = activeScene_.Get();
    // The old root's OnDestroyed calls SceneLeave, which nulls both statics whichever root it
    // gets, so it has to run before the two assignments; after them it would wipe out the new
    // root. Entering the root that is already active skips the hook.
    if (previous && previous != root) previous->OnDestroyed();
    activeScene_ = root;
    root_ = root ? root->GetTransform() : nullptr;
}

void GameScene::SceneLeave(GameScene* root) {
    HOTFIX_STATIC(GameScene, SceneLeave, root);
    activeScene_ = nullptr;
    root_ = nullptr;
}

void GameScene::PreEnterScene() {
    HOTFIX_STATIC(GameScene, PreEnterScene);
    // An exception ends RecycleFactroy at the call that threw, so the factories later in its list
    // keep their contents while the caller carries on.
    try {
        GamePlayer::RecycleFactroy();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

const engine::TypeInfo& GameScene::GetSceneType(const ::SceneDeploy* deploy) {
    HOTFIX_STATIC(GameScene, GetSceneType, deploy);
    if (!deploy || deploy->SceneClass.empty()) return GameScene::StaticType();
    const engine::TypeInfo* type = Common::GetType(deploy->SceneClass);
    // LoadImplRoutine casts the new component to GameScene on the strength of this test. A name
    // that resolves to an unrelated class takes the same logged fallback as a name that is not
    // found.
    if (type && type->IsA(GameScene::StaticType())) return *type;
    Dbg::LogError(engine::Format("scene class : {0} not exist", deploy->SceneClass));
    return GameScene::StaticType();
}

// ---- Loading ----

void GameScene::Load(int32_t sceneId, ProgressCallback progress, FinishCallback finish) {
    HOTFIX_STATIC(GameScene, Load, sceneId, progress, finish);
    ::SceneDeploy* deploy = TableMgr::GetDeploy<::SceneDeploy>(sceneId);
    // An unknown id is answered inside the call: both callbacks have run before Load returns.
    if (!deploy) {
        if (progress) progress(1.0f);
        if (finish) finish(nullptr);
        Dbg::LogError(engine::Format("sceneId id : {0} not exist", sceneId));
        return;
    }
    // The record travels as a plain pointer and ends up stored in the root, so it has to outlive
    // both the load and that root.
    StartSceneRoutine(LoadScene(deploy, std::move(progress), std::move(finish)));
}

engine::Routine GameScene::LoadScene(::SceneDeploy* deploy, ProgressCallback progress, FinishCallback finish) {
    HOTFIX_STATIC(GameScene, LoadScene, deploy, progress, finish);
    return LoadSceneRoutine(deploy, std::move(progress), std::move(finish));
}

engine::Routine GameScene::LoadImpl(::SceneDeploy* deploy, ProgressCallback progress, FinishCallback finish) {
    HOTFIX_STATIC(GameScene, LoadImpl, deploy, progress, finish);
    return LoadImplRoutine(deploy, std::move(progress), std::move(finish));
}

namespace {

engine::Routine LoadSceneRoutine(::SceneDeploy* deploy, GameScene::ProgressCallback progress,
                                 GameScene::FinishCallback finish) {
    // Stays empty when LoadImpl makes no root, so finish then gets null.
    auto kept = std::make_shared<engine::Ref<GameScene>>();
    engine::Routine load = LoadRootInFirstHalf(deploy, progress, kept);
    co_await load;
    // The last report passed on from LoadImpl is 0.5, so this one completes the range. It is made
    // after a failed load too.
    if (progress) progress(1.0f);
    if (finish) finish(kept->Get());
}

engine::Routine LoadImplRoutine(::SceneDeploy* deploy, GameScene::ProgressCallback progress,
                                GameScene::FinishCallback finish) {
    if (!deploy || deploy->ScenePath.empty()) {
        Dbg::LogError("ScenePath is null!!!");
        co_return;
    }
    engine::Log::Info("StartLoadScene:" + deploy->ScenePath);
    engine::Log::Info("StartLoadScene bundle");
    const engine::Scene* before = engine::Scenes::Active();
    // With no active scene before the load, 0 is the value compared, so a new scene passes the
    // handle test only if its own handle is not 0.
    const int beforeHandle = before ? before->Handle() : 0;
    // The loader's own progress is dropped here, so callers hear nothing until the 0.5 below.
    engine::Routine load = ResourcesDatabase::LoadScene(deploy->ScenePath, [](float) {});
    co_await load;
    // A load that failed (no bundle, no such scene, a file that cannot be read) leaves
    // the old, already emptied scene active: no root may be made in it.
    if (!IsNewActiveScene(beforeHandle, deploy->ScenePath)) {
        Dbg::LogError("LoadScene failed, no scene root made: " + deploy->ScenePath);
        if (finish) finish(nullptr);
        co_return;
    }

    if (progress) progress(0.5f);
    co_await Yielders::Frame;

    const engine::TypeInfo& type = GameScene::GetSceneType(deploy);
    engine::GameObject* go = engine::GameObject::Create("gameScene");
    auto* root = static_cast<GameScene*>(go->AddComponent(type));
    if (root) root->SceneDeploy = deploy;
    if (progress) progress(1.0f);
    if (finish) finish(root);
}

}  // namespace

// ---- The session's part of the sweep ----

void GamePlayer::OnSceneLeave() {
    HOTFIX_STATIC(GamePlayer, OnSceneLeave);
    RecycleFactroy();
    SetActiveCharacter(nullptr);
    UIModelUtil::Clear();
    UiHurtNumberX::Clear();
    UISceneObjectHud::DestoryHud();
    GameEntity::ClearStatic();
    Creature::ClearStatic();
    MonsterBase::ClearStatic();
    SceneObjectBase::ClearStatic();
}

// Once _quit is set this does nothing, while OnSceneLeave still goes on to clear the character,
// the HUD and the static registries.
void GamePlayer::RecycleFactroy() {
    HOTFIX_STATIC(GamePlayer, RecycleFactroy);
    if (_quit) return;
    Pool::Clear();
    CartridgeCaseFactroy::ClearAll();
    GunFactory::ClearAll();
    CharacterFactory::ClearAll();
    MonsterFactory::ClearAll();
    EffectFactory::ClearAll();
    BulletFactory::ClearAll();
    PropFactory::ClearAll();
    DropItemFactory::ClearAll();
}
