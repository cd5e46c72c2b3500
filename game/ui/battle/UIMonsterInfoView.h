#pragma once
// The new-enemy panel: the enemy's picture, name, type and description. It pauses the
// game (MonsterInfo) from its show until it closes.
//
//   UIMonsterInfoView::Show(monsterId);

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

// The widgets of the panel's template.
class UIMonsterInfoViewBind : public engine::Component {
    ENGINE_COMPONENT(UIMonsterInfoViewBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Image> MonsterImage;
    engine::Ref<XUI_Text> Des;
    engine::Ref<XUI_Button> CloseBtn;
};

class UIMonsterInfoView : public XUI_OpenView {
    ENGINE_COMPONENT(UIMonsterInfoView, XUI_OpenView)
public:
    // Shows the panel for the enemy row and pauses the game.
    static void Show(int32_t monsterId);
    void CloseView();
    // Fills the panel from the enemy's monster_info row.
    void Refresh(int32_t monsterId);

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    UIMonsterInfoViewBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UIMonsterInfoViewBind> _bind;
    // The pause this panel holds, given back once.
    bool _holdsPause = false;
};
