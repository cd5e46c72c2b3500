#pragma once
// The gun test list over a running mission: one entry per gun and per hero-skill item of
// the item table; a tap hands that gun (level 1, a practically endless reserve, taken out
// at once) or that skill to the hero and closes the list. The overlay's gun key and the
// debug strip's gun button open it.
//
//   UiGunTestView::Show();   // rebuilt from the table at every show

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/devtools/UiTestViewBind.h"
#include "game/ui/framework/XUI_FullView.h"

class UiGunTestView : public XUI_FullView {
    ENGINE_COMPONENT(UiGunTestView, XUI_FullView)
public:
    // The reserve a picked gun gets.
    static constexpr int32_t PickBulletCount = 100000000;

    static void Show();
    // Rebuilds the list: the item table's guns and hero skills, in table order.
    void RefreshUi();
    // The tapped entry's object, named after the item id. Without a hero: logged, nothing.
    void PickGun(engine::GameObject* entry);
    void PickSkill(engine::GameObject* entry);
    void OnClickClose();

    void OnLoadFinish() override;
    UiTestViewBind* Bind() const { return _uiBind.Get(); }

private:
    engine::Ref<UiTestViewBind> _uiBind;
};
