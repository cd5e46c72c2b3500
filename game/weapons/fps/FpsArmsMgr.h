#pragma once
// The local hero's first-person arms: the arms model of the held gun, the gun moved
// between the body and the arms as the view changes, a shadow-only copy of the gun on the
// body while in first person, the arms' fire animation, and the left-hand second gun of a
// dual-weapon effect, which fires half an interval after the first.
//
//   hero->FpsArmsMgr()->ChangeArms(gun, [] { ... });   // by the gun manager at each gun change
//   hero->FpsArmsMgr()->OnUpdate();                     // by the hero, each frame

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kernel/GameEventCenter.h"
#include "game/weapons/fps/FpsArmsBind.h"
#include "game/weapons/guns/Gun.h"

class Character;

class FpsArmsMgr {
public:
    explicit FpsArmsMgr(Character* master);
    ~FpsArmsMgr();
    FpsArmsMgr(const FpsArmsMgr&) = delete;
    FpsArmsMgr& operator=(const FpsArmsMgr&) = delete;

    // Loads the arms of gun; finished runs exactly once, when they are ready or at once
    // when there will be none.
    void ChangeArms(Gun* gun, std::function<void()> finished);
    void OnUpdate();
    void ChangeToFps();
    void ChangeToTps();
    // Destroys the shadow copy, the second gun and the arms at once.
    void Reset();
    std::string GetArmModelUrl(Gun* gun);
    void LoadSecondGun(std::function<void()> finished);
    // The arms model's transform; null without arms.
    engine::Transform* GetArmsBind();
    void UpdateQuickdraw() {}
    void PlayQuickdrawFire() {}
    void OnPreDestroy();
    // The at-destruction step: OnPreDestroy, then the listeners go.
    void OnDestroy();

    bool InFps = false;
    bool InDoubleGun = false;
    std::string DoubleAk;
    std::string DoublePistol;

    bool CanFps() const { return _canFps; }
    Gun* CurGun() const { return _curGun.Get(); }
    Gun* SecondGun() const { return _secondGun.Get(); }
    engine::GameObject* ArmsObject() const { return _armsObject.Get(); }
    engine::GameObject* FakeGunObject() const { return _fakeGunObject.Get(); }
    FpsArmsBind* ArmsBind() const { return _armsBind.Get(); }

private:
    void OnShoot(const EventArg& arg);
    void OnPressFireButton(const EventArg& arg);
    void OnReleaseFireButton(const EventArg& arg);
    void OnStartReload(const EventArg& arg);
    engine::Routine DelayPressSecondGun(float seconds);
    // The arms model has arrived (for the request of ticket).
    void OnArmsLoaded(engine::GameObject* arms, Gun* gun, std::function<void()> finished);

    Character* _master;
    engine::Ref<FpsArmsBind> _armsBind;
    engine::Ref<Gun> _curGun;
    engine::Ref<Gun> _secondGun;
    engine::Ref<engine::GameObject> _fakeGunObject;
    engine::Ref<engine::GameObject> _armsObject;
    bool _canFps = false;
    bool _changeArmInFps = false;
    bool _inPress = false;
    bool _prevInFps = false;
    // The current load request; a reset or a new request makes older arrivals stale, and a
    // stale arrival destroys what it made. Callbacks hold it weakly: none outlive the manager.
    std::shared_ptr<int32_t> _loadTicket = std::make_shared<int32_t>(0);
};
