/*
 * Lists the buff table as tappable entries and applies the tapped row to the hero. Showing the
 * view rebuilds the list; each entry's object carries the buff id as its name, and the tap handler
 * reads the id back from there instead of capturing the row. The list needs the bind component
 * that the load step stores, so loading must come before the refresh.
 */
#include "game/devtools/UiBuffTestView.h"

#include <optional>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiBuffTestView) {}

namespace {

// Looked up at every tap rather than kept, so a list left open acts on the hero active at that
// moment. Callers must handle null, which is logged here.
Creature* Hero() {
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) Dbg::LogError("UiBuffTestView: no hero to change the buffs of");
    return hero;
}

}  // namespace

void UiBuffTestView::Show() {
    HOTFIX_STATIC(UiBuffTestView, Show);
    XUI_Manager::Show<UiBuffTestView>([](UiBuffTestView* view) { view->RefreshUi(); });
}

void UiBuffTestView::OnLoadFinish() {
    HOTFIX(UiBuffTestView, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetComponent<UiTestViewBind>();
    if (UiTestViewBind* bind = _uiBind.Get())
        if (XUI_Button* close = bind->Close.Get()) close->onClick.AddListener(this, &UiBuffTestView::OnClickClose);
}

void UiBuffTestView::OnClickClose() {
    HOTFIX(UiBuffTestView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiBuffTestView::RefreshUi() {
    HOTFIX(UiBuffTestView, RefreshUi);
    UiTestViewBind* bind = _uiBind.Get();
    if (!bind) return;
    // The view can be shown again with its old entries in place; without this the list would grow
    // by a whole table each time.
    bind->ClearEntries();
    for (BuffDeploy* buff : TableMgr::GetTable<BuffDeploy>()) {
        if (!buff) continue;
        // The id serves twice: a row named Burn with id 12 is labelled Burn_12, and its object is
        // named 12.
        const std::string id = std::to_string(buff->id);
        bind->AddEntry(buff->name + "_" + id, id, [this](engine::GameObject* entry) { OnEnter(entry); });
    }
    bind->AddEntry("ClearAllBuff", "ClearAllBuff", [this](engine::GameObject*) { OnClearAll(); });
}

void UiBuffTestView::OnEnter(engine::GameObject* entry) {
    HOTFIX(UiBuffTestView, OnEnter, entry);
    // An entry without an id ends here silently, because the hero is then not asked for and
    // nothing is logged. The view stays open after a tap, so several buffs can be added in a row.
    const std::optional<int32_t> id = UiTestViewBind::EntryId(entry);
    Creature* hero = id ? Hero() : nullptr;
    if (!hero) return;
    hero->BuffMgr()->Add(*id, hero, 0, nullptr);
    UiPanelTips::Show("ADD Buff:" + std::to_string(*id));
}

void UiBuffTestView::OnClearAll() {
    HOTFIX(UiBuffTestView, OnClearAll);
    Creature* hero = Hero();
    if (!hero) return;
    hero->BuffMgr()->ClearAll();
    UiPanelTips::Show("清空所有buff");
}
