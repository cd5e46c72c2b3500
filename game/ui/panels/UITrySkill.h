#pragma once
// The trial-skill pop-up, a teaching step: while guide 8003 is unfinished it offers a few
// hero skills drawn from the mission's trial-skill row, one second after the step starts;
// the chosen skill flies to the skill button, finishes the guide and replaces the hero's
// skill for the mission. Once the guide is finished the step ends at once. Holds the pause
// source Lucky while open; auto play picks one at random.
//
//   UITrySkill::ShowInfo([] { NextStep(); });

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiTrySkillItemBind : public engine::Component {
    ENGINE_COMPONENT(UiTrySkillItemBind, engine::Component)
public:
    using ClickAction = std::function<void(XUI_Image*, int32_t)>;

    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Des;

    void Init(int32_t skillId, ClickAction action);
    void SetData();
    void OnClick();
    int32_t SkillId() const { return _skillId; }

private:
    int32_t _skillId = 0;
    ClickAction _action;
    bool _wired = false;
};

class UiTrySkillBind : public engine::Component {
    ENGINE_COMPONENT(UiTrySkillBind, engine::Component)
public:
    engine::Ref<engine::GameObject> RewardIcon;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<engine::GameObject> RewardIconRoot;
    engine::Ref<XUI_Button> SureButton;
};

class UITrySkill : public XUI_OpenView {
    ENGINE_COMPONENT(UITrySkill, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static constexpr int32_t GuideId = 8003;
    static constexpr float ShowDelay = 1.0f;
    static constexpr float FlyTime = 1.0f;
    static constexpr float RestScale = 0.8f;

    static void ShowInfo(Action onFinish);
    static std::vector<int32_t> RandomSkill();
    // Loads the skill into the hero's skill slot for the mission.
    static void GiveSkill(int32_t skillId);

    void AutoSelectSkill();
    void OnClickSure();
    void OnClick(XUI_Image* icon, int32_t skillId);

    UiTrySkillBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiTrySkillItemBind>>& Items() const { return _itemList; }
    // The flying copy of the chosen icon while it flies, else null.
    engine::GameObject* FlyingCopy() const { return _fly.Get(); }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnBeforeClose() override;
    void OnEnable() override;
    void OnDestroyed() override;

private:
    void DestroyItems();
    void FlyToSkillButton(XUI_Image* icon, int32_t skillId);

    engine::Ref<UiTrySkillBind> _uiBind;
    std::vector<engine::Ref<UiTrySkillItemBind>> _itemList;
    engine::Ref<engine::GameObject> _fly;
    bool _picked = false;
};
