#pragma once
// The row of level stars of a hero or a street: the first `level` stars shown, and the
// pop-in of one star (grows from 0.8 to 1.5 and settles at 1, half a second after the
// call). Used by the hero tab, the level-changed view, the street view and the loadout.
//
//   stars->SetLevel(n);
//   stars->PlayAni(n);   // star n pops in

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class XUI_Image;

class UiHeroStarBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroStarBind, engine::Component)
public:
    // The pop-in waits this long, then plays PopSeconds.
    static constexpr float PopDelay = 0.5f;
    static constexpr float PopSeconds = 0.3f;

    // The star images in display order.
    std::vector<engine::Ref<XUI_Image>> StarObj;
    // The last level set (read by the screens that show it).
    int32_t Level = 0;

    // Shows the first level stars (all of them above the count, none at 0 or below).
    void SetLevel(int32_t level);
    // Hides every star.
    void InitObj();
    // Pops star number level in; a level of 0 or beyond the stars animates nothing.
    void PlayAni(int32_t level);
    // Jumps the pop-in to its end.
    void KillTween();
    // The scale of a popping star at v in [0, 1].
    static float PopScale(float v);

    engine::Tween _tween;

    void OnDestroyed() override;
};
