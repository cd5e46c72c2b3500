#pragma once
// The endless run's buff choice, opened once per round of ten stages: the player marks 3
// cards (4 after the extra-pick ad), may redraw the grid by another ad, and confirms; the
// hero gets buff 257 and then each marked buff. Sets the pause source BuffSelect whenever
// it is activated and releases it when its closing starts only with bContinue (the last
// round of a chain).
//
//   UIEndlessBuffPanel::ShowInfo(onFinish, round, isLastOfChain);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIBuffBigIconBind;
class XUI_Button;
class XUI_Text;

class UIEndlessBuffPanelBind : public engine::Component {
    ENGINE_COMPONENT(UIEndlessBuffPanelBind, engine::Component)
public:
    engine::Ref<XUI_Text> title;
    engine::Ref<XUI_Text> title2;
    std::vector<engine::Ref<UIBuffBigIconBind>> Items;
    engine::Ref<XUI_Button> BtnAd;
    engine::Ref<XUI_Button> RollBtn;
    engine::Ref<XUI_Text> SelectText;
    engine::Ref<XUI_Button> SelectButton;
    engine::Ref<XUI_Button> ShowSelectedBuffButton;
    engine::Ref<XUI_Button> DebugCloseButton;
};

class UIEndlessBuffPanel : public XUI_OpenView {
    ENGINE_COMPONENT(UIEndlessBuffPanel, XUI_OpenView)
public:
    using Action = std::function<void()>;

    // The buff every confirmation gives first.
    static constexpr int32_t ConfirmBuffId = 257;

    static void ShowInfo(Action onFinish, int32_t from, bool bContinue);
    // "已选" or "下一步" with (n/m), as both multi-pick panels show it.
    static std::string SelectLabel(int32_t marked, int32_t max);

    void Init();
    void UpdateItems();
    void UpdateButtons();
    void ItemClick(int32_t index, int32_t buffId);
    void RollBuff();
    void OnClickAd();
    void OnSelect();
    void OnShowSelected();
    void OnDebugClose();
    // Automatic choices: the first cards marked, then the confirm button pressed.
    void AutoSelect();
    int32_t GetSelectedItemCount() const;

    UIEndlessBuffPanelBind* Bind() const { return _uiBind.Get(); }
    int32_t MaxSelected() const { return _maxSelected; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnBeforeClose() override;
    void OnEnable() override;

private:
    engine::Ref<UIEndlessBuffPanelBind> _uiBind;
    int32_t _maxSelected = 3;
    int32_t _round = 1;
    bool _bContinue = false;
};
