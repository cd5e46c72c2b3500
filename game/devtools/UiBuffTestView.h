#pragma once
// The buff test list over a running mission: one entry per buff row; a tap adds that buff
// to the hero (the hero as caster, attack 0) and shows a tip; the last entry,
// "ClearAllBuff", removes every buff of the hero. The debug strip's buff button opens it.
//
//   UiBuffTestView::Show();   // rebuilt from the table at every show

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/devtools/UiTestViewBind.h"
#include "game/ui/framework/XUI_FullView.h"

class UiBuffTestView : public XUI_FullView {
    ENGINE_COMPONENT(UiBuffTestView, XUI_FullView)
public:
    static void Show();
    void RefreshUi();
    // The tapped entry's object, named after the buff id. Without a hero: logged, nothing.
    void OnEnter(engine::GameObject* entry);
    void OnClearAll();
    void OnClickClose();

    void OnLoadFinish() override;
    UiTestViewBind* Bind() const { return _uiBind.Get(); }

private:
    engine::Ref<UiTestViewBind> _uiBind;
};
