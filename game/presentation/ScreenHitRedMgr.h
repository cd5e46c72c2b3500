#pragma once
// The mission's red-screen feedback when the hero is hurt: the blood effect on the main
// camera at High quality, else a red UI image, driven by the rows of the hit-red table
// (sorted by hp fraction). A looping row (low health) pulses; a flash or the pulse is
// switched off 3 s after it last started.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/CameraDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/CameraBloodEffect.h"
#include "game/presentation/Effect.h"
#include "game/ui/framework/XUI_RawImage.h"

class ScreenHitRedMgr {
public:
    static constexpr const char* CameraHitRed = "camera/ScreenHitRed.prefab";
    static constexpr const char* UiHitRead = "effect/Ui/ui_hitred.prefab";

    // Registers the four listeners.
    ScreenHitRedMgr();
    ~ScreenHitRedMgr();
    ScreenHitRedMgr(const ScreenHitRedMgr&) = delete;
    ScreenHitRedMgr& operator=(const ScreenHitRedMgr&) = delete;

    // The mission's set-up is over: sorts the rows and prepares the form of the quality.
    void OnMissionInitOver();
    void OnUpdate();
    void OnDestroy();

    void OnHurt(const EventArg& arg);
    void OnHpChange(const EventArg& arg);
    void OnResurgence(const EventArg& arg);
    void OnHurtInBoxShoot(const EventArg& arg);

    bool InitFinish() const { return _bInitFinish; }
    bool UseCameraEffect() const { return _bUseCameraEffect; }
    ScreenHitRedDeploy* CurDeploy() const { return _curDeploy; }
    CameraBloodEffect* CameraBlood() const { return _cameraBlood.Get(); }
    XUI_RawImage* BloodImage() const { return _bloodImage.Get(); }

private:
    void Flash(ScreenHitRedDeploy* deploy);
    ScreenHitRedDeploy* FindDeploy(int32_t id) const;

    bool _bInitFinish = false;
    engine::Ref<CameraBloodEffect> _cameraBlood;
    std::vector<ScreenHitRedDeploy*> _deployList;
    TableT<ScreenHitRedDeploy> _table;  // keeps the rows above alive
    ScreenHitRedDeploy* _curDeploy = nullptr;
    engine::Ref<Effect> _uiBloodEffect;
    engine::Ref<XUI_RawImage> _bloodImage;
    bool _bUseCameraEffect = false;
    engine::Tween _uiImgTween;
    float _loopAmount = 0;
    float _addFlag = 0;
    bool _prevInLoop = false;
    float _startTime = 0;
    // Loads answer later: they act only while the manager lives.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
