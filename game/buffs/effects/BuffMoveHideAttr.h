#pragma once
// Kind MoveHide: the carrier vanishes, untouchable and no enemy, while it moves and shows
// itself again when it stops, with a flash each time. A DisableMoveHide effect on the
// carrier stops both. A unit still hidden by this effect when the buff really ends is
// shown again, so it can be shot and its wave can end.

#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "game/buffs/BuffAttr.h"

class BuffMoveHideAttr : public BuffAttr {
    ENGINE_TYPE(BuffMoveHideAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        // Played where the unit vanishes / shows itself again.
        std::string HideEffect = "effect/skill/shanxian01.prefab";
        std::string ShowEffect = "effect/skill/shanxian02.prefab";

        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) override;
    void OnMoveStop() override;
    void BeforeRemove(bool bRealRemove) override;
    void OnDestroy() override;

    void SetHideEffect();
    void SetHide();
    void SetShowEffect();
    void SetShow();

    // This effect hid the carrier and has not shown it since.
    bool Hidden() const { return _hidden; }

private:
    // The flash of that resource at the carrier's centre of the moment.
    void PlayFlash(const std::string& effect);

    bool _hidden = false;
};
