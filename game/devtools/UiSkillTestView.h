#pragma once
// The hero-skill test list over a running mission: one entry per hero-skill item; a tap
// puts that skill (level 1) into the hero's skill slot and closes the list. Nothing in the
// game opens it; a developer calls Show.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/devtools/UiTestViewBind.h"
#include "game/ui/framework/XUI_FullView.h"

class UiSkillTestView : public XUI_FullView {
    ENGINE_COMPONENT(UiSkillTestView, XUI_FullView)
public:
    static void Show();
    void RefreshUi();
    // The tapped entry's object, named after the item id. Without a hero: logged, nothing.
    void OnEnter(engine::GameObject* entry);
    void OnClickClose();
    // Puts a level-1 record of that skill item into the hero's skill slot; false (logged)
    // without a hero. The gun list's skill entries use it too.
    static bool GiveHeroSkill(int32_t itemId, const char* who);

    void OnLoadFinish() override;
    UiTestViewBind* Bind() const { return _uiBind.Get(); }

private:
    engine::Ref<UiTestViewBind> _uiBind;
};
