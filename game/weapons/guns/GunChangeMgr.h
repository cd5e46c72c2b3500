#pragma once
// Times the drawing of a gun when a humanoid changes weapons: ChangingGun is set on the
// human from TakeOut until the tick at which the draw time has passed; then the gun is
// shown and the completion runs. Only the last draw started completes.

#include <functional>

#include "engine/core/Ref.h"
#include "game/kernel/Conditionable.h"

class Gun;
class IHuman;

class GunChangeMgr : public Conditionable {
    ENGINE_TYPE(GunChangeMgr, Conditionable)
public:
    void TakeOut(Gun* mGun, std::function<void()> callBack, float takeOutTime);
    void Update(IHuman* master);
    float TakeOutEndTime() const { return _takeOutEndTime; }

private:
    float _takeOutEndTime = -1;
    engine::Ref<Gun> _selectGun;
    std::function<void()> _onChangeComplete;
};
