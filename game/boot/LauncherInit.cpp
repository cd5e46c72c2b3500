#include "game/boot/LauncherInit.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/CrashletImpl.h"
#include "game/platform/Platform.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/SoundListenter.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LogMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(LauncherInit) {}

namespace {

// The bind of the launcher's own scene (a relogin's old UI root may still be around).
XUIManagerBind* FindBind(engine::Scene* scene) {
    XUIManagerBind* any = nullptr;
    for (XUIManagerBind* bind : engine::GameObject::FindObjectsOfType<XUIManagerBind>(true)) {
        if (bind->GetGameObject()->GetScene() == scene) return bind;
        if (!any) any = bind;
    }
    return any;
}

// A sprite-atlas manager that outlives this frame: one on an object already being
// destroyed (a relogin's retired launcher) answers no request after it.
bool HasSpriteAtlasMgr() {
    for (SpriteAtlasMgr* mgr : engine::GameObject::FindObjectsOfType<SpriteAtlasMgr>(true))
        if (!mgr->IsDestroyPending() && !mgr->GetGameObject()->IsDestroyPending()) return true;
    return false;
}

}  // namespace

void LauncherInit::OnCreate() {
    HOTFIX(LauncherInit, OnCreate);
    // Exactly one launcher forwards the engine's notices: a relogin's new launcher
    // retires the old one with its object (its shaders and materials go with it).
    if (LauncherInit* old = current_.Get(); old && old != this) {
        old->replaced_ = true;
        old->SetEnabled(false);
        engine::Object::Destroy(old->GetGameObject());
    }
    current_ = this;
    engine::GameObject* self = GetGameObject();
    engine::Scene* scene = self->GetScene();

    if (!HasSpriteAtlasMgr()) self->AddComponent<SpriteAtlasMgr>();
    Dbg::isDebugBuild = engine::Platform::Info().IsDevelopmentBuild();
    Dbg::Log("LauncherInit.Awake 1");

    XUIManagerBind* bind = FindBind(scene);
    XUI_Manager::Init(bind);
    if (bind) engine::Scenes::KeepAcrossScenes(bind->GetGameObject());
    engine::Scenes::KeepAcrossScenes(self);
    // The persistent receivers of work from SDK threads and of the app layer's messages.
    CorvexThreadAsyncDispatcher::Instance();
    AndroidCallBack::Instance();
    Dbg::Log("LauncherInit.Awake 2");

    GameWorld::CRC32 = CRC32Utility::GetCRC32Str(ApplicationUtility::GetDeviceId());
    GameWorld::BindRoutineHost(this);
    // Static code that starts routines on the world (the web requests) runs here too.
    engine::Routines::SetWorldHost(this);
    SaveDataMgr::PreloadGameData();
    XGameSetting::InitSetting();
    SoundListenter::Init();
    Dbg::Log("LauncherInit.Awake 3");

    ResourcesDatabase::InitInstance();
    EffectFactory::Init();
    GameWorld::Shaders = GetComponent<DefaultShaders>();
    GameWorld::Materials = GetComponent<DefaultMaterials>();
    engine::Assets::ClearDownloadCache();
    Dbg::Log("LauncherInit.Awake 4");

    // Known already after the boot chain (and at every relogin): answers inside the call.
    engine::Ref<LauncherInit> me = this;
    HttpConfig::Instance()->InitHttpConfig([me](bool ok) {
        if (LauncherInit* launcher = me.Get()) launcher->OnHttpConfig(ok);
    });
    Dbg::Log("LauncherInit.Awake end");
}

void LauncherInit::OnHttpConfig(bool ok) {
    HOTFIX(LauncherInit, OnHttpConfig, ok);
    // The answer does not gate the start: a failed fetch is retried by HttpConfig::Update.
    Dbg::Log("LauncherInit.Awake 5");
    engine::Routines::Start(*this, GameWorld::GameWorldStartInit(GetGameObject()));
    LogMgr::AddLog("log_player_login", {"channel", Platform::Channel(), "os", ApplicationUtility::GetPlatform(),
                                        "clientinfo", ApplicationUtility::GetClientinfo(), "nick", ""});
}

void LauncherInit::OnStart() {
    HOTFIX(LauncherInit, OnStart);
    Dbg::Log("LauncherInit.Start");
    CrashletImpl::Init();
    CrashletImpl::SetUserId(Platform::DeviceId());
    ScreenScaleHelper::Init();
}

void LauncherInit::OnUpdate() {
    HOTFIX(LauncherInit, OnUpdate);
    GameWorld::Update();
    HttpConfig::Instance()->Update();
}

void LauncherInit::OnLateUpdate() {
    HOTFIX(LauncherInit, OnLateUpdate);
    GameWorld::LateUpdate();
}

void LauncherInit::OnAppPause(bool paused) {
    HOTFIX(LauncherInit, OnAppPause, paused);
    GameWorld::OnApplicationPause(paused);
}

void LauncherInit::OnAppFocus(bool focused) {
    HOTFIX(LauncherInit, OnAppFocus, focused);
    GameWorld::OnApplicationFocus(focused);
}

void LauncherInit::OnAppQuit() {
    HOTFIX(LauncherInit, OnAppQuit);
    XUI_Manager::OnApilicationQuit();
    GameWorld::OnApplicationQuit();
}

void LauncherInit::OnDestroyed() {
    HOTFIX(LauncherInit, OnDestroyed);
    if (replaced_) return;
    XUI_Manager::Destory();
    LogMgr::OnDestory();
    if (current_.Get() == this) {
        GameWorld::BindRoutineHost(nullptr);
        if (engine::Routines::WorldHost() == this) engine::Routines::SetWorldHost(nullptr);
    }
}
