#pragma once
// The button of the hero's active skill: the skill's icon, the whole seconds of its
// cool-down over a darkening mask and a radial fill, the ready charges when the skill
// holds more than one, the drain of the running effect, and a glow with a sound when the
// skill becomes ready. A tap casts the skill; while auto-play runs and the hero aims it
// taps itself, at most once a second. In mission 1 it stays hidden until guide 8003 is
// finished.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_Instance.h"

class CharacterSkillData;
class XUI_Button;
class XUI_Image;
class XUI_NumberImage;

namespace engine {
class GameObject;
}

// The widgets of the button's template.
class UiSkillBtnBind : public engine::Component {
    ENGINE_COMPONENT(UiSkillBtnBind, engine::Component)
public:
    // The whole button.
    engine::Ref<engine::GameObject> Root;
    engine::Ref<XUI_Image> Icon;
    // Darkens the icon during the cool-down.
    engine::Ref<XUI_Image> Mask;
    // Whole seconds of cool-down left.
    engine::Ref<XUI_NumberImage> Cd;
    // Filled: the cool-down's progress, or the effect's drain.
    engine::Ref<XUI_Image> CdProgress;
    engine::Ref<XUI_Button> Btn;
    // The ready glow.
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::GameObject> ExtraCount;
    engine::Ref<XUI_NumberImage> ExtraCountText;
};

class UiSkillBtn : public XUI_Instance {
    ENGINE_COMPONENT(UiSkillBtn, XUI_Instance)
public:
    // The guide that must be finished before mission 1 shows the button.
    static constexpr int32_t SkillGuideId = 8003;
    // Game seconds between two automatic taps.
    static constexpr float AutoCastInterval = 1.0f;

    // The local hero's skill in the skill slot, or null.
    static CharacterSkillData* GetCurrSkill();
    // The world position of the button (the trial-skill panel flies its icon there).
    engine::Vector3 GetIconPos();
    // The tap: records the click and asks the skill manager to cast.
    void OnClickBtn();

    void Update() override;
    void OnLoadFinish() override;

    UiSkillBtnBind* Bind() const { return _uiBind.Get(); }
    // The skill drawn, whole seconds last written, game time of the last automatic check.
    CharacterSkillData* CurSkillData() const { return _curSkillData; }
    int32_t CdLeftSec() const { return _cdLeftSec; }

private:
    void AutoCast();

    engine::Ref<UiSkillBtnBind> _uiBind;
    CharacterSkillData* _curSkillData = nullptr;
    int32_t _cdLeftSec = 0;
    float _lastAutoCastTime = 0;
};
