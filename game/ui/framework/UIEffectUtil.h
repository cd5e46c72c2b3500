#pragma once
// Shows that the game pressed a button for the player: the tap effect plays over the
// button and the given action runs (the button's own handlers do not).
//
//   UIEffectUtil::AutoBtnClick(bind->Sure, [this] { OnClickSure(); });  // action 0.5 s later
//   UIEffectUtil::AutoImmediatelyBtnClick(rollBtn, [this] { Roll(); }); // action now
//
// Both wait on real time on GameWorld's routine starter, so they run during a pause and
// after the button's screen closed. When the tap effect cannot be made the action still
// runs (after the same 0.5 s for AutoBtnClick, at once for the other).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Effect;
class XUI_Button;

namespace engine {
class Transform;
}

class UIEffectUtil : public engine::Component {
    ENGINE_COMPONENT(UIEffectUtil, engine::Component)
public:
    static inline const std::string ClickEffectUrl = "effect/Ui/UI_dianji.prefab";

    static void AutoBtnClick(XUI_Button* Btn, std::function<void()> BtnClick);
    static void AutoImmediatelyBtnClick(XUI_Button* Btn, std::function<void()> BtnClick);
    // Places the effect as father's sibling over it and plays it with its sound; callback
    // (may be null) gets it. No effect: nothing placed, callback not called.
    static void Play(const std::string& effectStr, engine::Transform* father, std::function<void(Effect*)> callback);
    // 0.5 s of real time, the effect handed back, then the action.
    static engine::Routine DelayItemClick(std::function<void()> BtnClick, engine::Ref<Effect> effect);
    // The action, 0.5 s of real time, then the effect handed back.
    static engine::Routine ImmediatelyItemClick(std::function<void()> BtnClick, engine::Ref<Effect> effect);

    // Real seconds between the tap effect and the end of a simulated click.
    static constexpr float ClickDelay = 0.5f;

private:
    // Starts the tap effect on the button; then(effect or null) runs when the factory answered.
    static void PlayOnButton(XUI_Button* Btn, std::function<void(Effect*)> then);
};
