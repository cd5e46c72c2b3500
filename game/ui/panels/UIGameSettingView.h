#pragma once
// The pause menu over a running mission: the hero's attack, maximum hp and damage
// reduction, the hero's buffs with their layers (a tap shows a buff's tip), the settings
// block (UiSettingInfoBind), continue and close, and on request a back-to-city button
// that abandons the mission after a confirmation. Holds the pause source Setting from the
// enabling of its object until its closing starts.
//
//   UIGameSettingView::Show(true);    // from the battle HUD's settings button

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_OpenView.h"

class Buff;
class UiItemIcon;
class XUI_Button;
class XUI_ScrollRect;
class XUI_Text;

class UISettingBind : public engine::Component {
    ENGINE_COMPONENT(UISettingBind, engine::Component)
public:
    engine::Ref<XUI_Button> Close;
    engine::Ref<XUI_Button> Back;
    engine::Ref<XUI_Button> Contiune;
    engine::Ref<XUI_Text> Atk;
    engine::Ref<XUI_Text> Hp;
    engine::Ref<XUI_Text> ReduceDmg;
    engine::Ref<engine::Transform> BuffGrid;
    engine::Ref<XUI_ScrollRect> BuffScrollRect;
    engine::Ref<engine::Transform> BuffTipsSlot;
    engine::Ref<XUI_Button> HideDebug;
};

class UIGameSettingView : public XUI_OpenView {
    ENGINE_COMPONENT(UIGameSettingView, XUI_OpenView)
public:
    // Shows the menu; when ready it refreshes and shows Back only when asked.
    static void Show(bool bShowBackHome);
    // Marks guide 1 finished.
    static void FinishNoviceTeaching();

    void Refresh();
    void RecycleIcons();
    // The back-to-city confirmation, and its confirm.
    void OnBack();
    void OnBackConfirm();
    void OnHideDebug();

    UISettingBind* Bind() const { return _uibind.Get(); }
    std::vector<Buff*> SortList;
    const std::vector<UiItemIcon*>& BuffIcons() const { return _buffIcons; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnBeforeClose() override;
    void OnEnable() override;

private:
    engine::Ref<UISettingBind> _uibind;
    std::vector<UiItemIcon*> _buffIcons;
};
