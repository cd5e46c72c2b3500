#pragma once
// The new-enemy button: the first time a kind of enemy listed as new for the mission
// appears, it shows the enemy's portrait, name and a short intelligence text, flashing
// three times and then pulsing its badge three times (1 s each, starting 0.5 s of
// unscaled time after it appears). A tap opens UIMonsterInfoView. It is the last view
// the battle HUD loads: the wave-start condition waits for IsUIMonsterInfoBtnReady.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class CanvasGroup;
}

// The widgets of the button's template.
class UIMonsterInfoBtnBind : public engine::Component {
    ENGINE_COMPONENT(UIMonsterInfoBtnBind, engine::Component)
public:
    // The whole button's visibility group, flashed.
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> MonsterHead;
    // The badge that marks the enemy as new, pulsed.
    engine::Ref<XUI_Image> NewImage;
    engine::Ref<XUI_Image> IntelligencePanel;
    engine::Ref<XUI_Text> NewMonsterNameText;
    engine::Ref<XUI_Text> IntelligenceText;
};

class UIMonsterInfoBtn : public XUI_Instance {
    ENGINE_COMPONENT(UIMonsterInfoBtn, XUI_Instance)
public:
    static constexpr float AnimationDelay = 0.5f;
    static constexpr float HalfStep = 0.5f;

    // True from the end of the button's load to its destruction.
    static bool IsUIMonsterInfoBtnReady() { return Ready; }
    static inline bool Ready = false;
    // A new enemy's panel opens by itself (cleared by the panel and by the button's end).
    static inline bool IsAutoClick = false;

    // "MonsterCreate": shows the button for an enemy new to the mission.
    void CheckNewMonster(const EventArg& arg);
    bool AutoShowMonsterInfo();
    void ShowMonsterInfo();
    void PlayAnimation();

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UIMonsterInfoBtnBind* Bind() const { return _bind.Get(); }
    bool bShow = false;
    // The enemy row shown.
    int32_t monsterId = 0;
    int32_t flashCount = 3;
    int32_t scaleCount = 3;

private:
    void WaveEnd(const EventArg& arg);
    void Flash();
    void Pulse();
    void SetButtonAlpha(float v);
    void SetBadgeScale(float v);
    void KillTweens();

    engine::Ref<UIMonsterInfoBtnBind> _bind;
    engine::Tween t1, t2, t3, t4;
    engine::Tween _delay;
};
