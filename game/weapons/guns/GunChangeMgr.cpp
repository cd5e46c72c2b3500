/*
 * Runs a weapon draw as a timed state shared through the human's ChangingGun flag. TakeOut records
 * the gun, the completion and an end time, and Update, called with the same human, finishes the
 * draw on the first tick at or past that time.
 */
#include "game/weapons/guns/GunChangeMgr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunSoundMgr.h"

ENGINE_REGISTER(GunChangeMgr) {}

void GunChangeMgr::TakeOut(Gun* mGun, std::function<void()> callBack, float takeOutTime) {
    HOTFIX(GunChangeMgr, TakeOut, mGun, callBack, takeOutTime);
    _selectGun = mGun;
    _onChangeComplete = std::move(callBack);
    _takeOutEndTime = engine::Time::GameTime() + takeOutTime;
    IHuman* human = mGun ? mGun->Human : nullptr;
    if (human) human->StateMgr()->Set(EChrState::ChangingGun, true);
    // A zero draw time skips the animation and its sound, which also keeps the division below
    // valid; a 0.25 second draw passes 0.5 / 0.25 = 2.
    if (takeOutTime > 0 && mGun) {
        if (ThirdPersonController* controller = human ? human->ActionController() : nullptr)
            controller->PlayTakeoutGun(mGun, 0.5f / takeOutTime);
        mGun->SoundMgr()->PlayTakeOutSound();
    }
}

void GunChangeMgr::Update(IHuman* master) {
    HOTFIX(GunChangeMgr, Update, master);
    if (!master || !master->StateMgr()->Has(EChrState::ChangingGun) || _takeOutEndTime <= 0) return;
    if (engine::Time::GameTime() < _takeOutEndTime) return;
    // The idle mark is set before the completion runs, so a later tick cannot finish the same draw
    // twice.
    _takeOutEndTime = -1;
    Gun* gun = _selectGun.Get();
    if (gun) gun->SetActiveSafe(true);
    std::function<void()> done = std::move(_onChangeComplete);
    _onChangeComplete = nullptr;
    if (done) done();
    master->StateMgr()->Set(EChrState::ChangingGun, false);
    // The reference is read again because the completion may have changed the selection or
    // destroyed the gun.
    if ((gun = _selectGun.Get()) != nullptr) gun->SoundMgr()->PlayTakeOutCock();
}
