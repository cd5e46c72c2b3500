#include "game/boot/FirstStartGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/ScreenScaleHelper.h"

ENGINE_REGISTER_COMPONENT(LogViewer) {}

void LogViewer::Init() {
    HOTFIX(LogViewer, Init);
    engine::Platform::LogViewer().Open();
}

ENGINE_REGISTER_COMPONENT(FirstStartGame) {
    r.Field("scaler", &FirstStartGame::scaler);
    r.Field("updateDialog", &FirstStartGame::updateDialog);
}

void FirstStartGame::OnCreate() {
    HOTFIX(FirstStartGame, OnCreate);
    Dbg::Log("Game First Awake, Start load lanucher.corvex, time:" +
             std::to_string(engine::Time::RealtimeSinceStartup()));
    Inst = engine::Ref<FirstStartGame>(this);
    _util = std::make_unique<FirstStartUtil>();
    _util->SetDlg(updateDialog.Get());
    // Only this object is kept: the boot canvas it sits in leaves with the boot scene.
    if (GetTransform()->Parent()) GetTransform()->SetParent(nullptr);
    engine::Scenes::KeepAcrossScenes(GetGameObject());
}

void FirstStartGame::OnStart() {
    HOTFIX(FirstStartGame, OnStart);
    if (!_util->dlgView) _util->SetDlg(updateDialog.Get());
    if (engine::CanvasScaler* s = scaler.Get()) s->referenceResolution = ScreenScaleHelper::GetCanvasSize();
    OnFinished();
}

void FirstStartGame::OnFinished() {
    HOTFIX(FirstStartGame, OnFinished);
    engine::GameObject* atlas = engine::GameObject::Create("SpriteAtlas");
    atlas->AddComponent<SpriteAtlasMgr>();
    engine::Scenes::KeepAcrossScenes(atlas);
    _util->DoFinished();
}

void FirstStartGame::OpenLogViewer() {
    HOTFIX_STATIC(FirstStartGame, OpenLogViewer);
    engine::GameObject* go = engine::GameObject::Find(LogViewer::ObjectName);
    LogViewer* viewer = go ? go->GetComponent<LogViewer>() : nullptr;
    if (viewer) viewer->Init();
}
