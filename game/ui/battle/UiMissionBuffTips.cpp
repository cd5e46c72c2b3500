/*
 * Opens a pop-up for one buff, fills it once the view is there, and closes it on a screen click.
 * Show only hands a callback to the UI manager; the callback places the view under the slot and
 * calls Refresh. The click listener lives from the end of loading to destruction.
 */
#include "game/ui/battle/UiMissionBuffTips.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiBuffSmallIcon.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiMissionBuffTipsBind) {
    r.Field("Icon", &UiMissionBuffTipsBind::Icon);
    r.Field("Name", &UiMissionBuffTipsBind::Name);
    r.Field("Desc", &UiMissionBuffTipsBind::Desc);
}

ENGINE_REGISTER_COMPONENT(UiMissionBuffTips) {}

namespace {

constexpr const char* ClickedScreen = "Touch_ClickedScreen";

// The description on one line: every line break becomes a full-width comma.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A "\r\n" pair counts as one break, so the '\n' is skipped here; the bound test
            // covers a '\r' at the very end. "a\r\nb\n\nc" becomes "a，b，，c": two breaks in a row
            // give two commas.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "，";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void UiMissionBuffTips::Show(Buff* buff, engine::Transform* parent) {
    HOTFIX_STATIC(UiMissionBuffTips, Show, buff, parent);
    if (!buff) return;
    // The callback may run after the caller's slot or the buff is gone, so it captures handles
    // instead of the raw pointers and tests each one when it runs. Without a slot the view is not
    // reparented.
    engine::Ref<engine::Transform> slot = parent;
    UiBuffRef ref = buff;
    XUI_Manager::Show<UiMissionBuffTips>([slot, ref](UiMissionBuffTips* view) {
        if (engine::Transform* p = slot.Get()) view->GetTransform()->SetParent(p, false);
        // The buff may have ended while the tip loaded.
        if (Buff* b = ref.Get()) view->Refresh(b);
    });
}

void UiMissionBuffTips::Refresh(Buff* buff) {
    HOTFIX(UiMissionBuffTips, Refresh, buff);
    UiMissionBuffTipsBind* bind = _bind.Get();
    // Nothing is written unless the bind, the buff and its row are all there, so the widgets keep
    // what they showed before.
    if (!bind || !buff || !buff->Deploy) return;
    BuffDeploy* row = buff->Deploy;
    XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::IconBuff, row->Icon, false);
    // The layer count feeds both the name and the description: a buff "X" with 3 layers reads "X
    // LV3" above the text for 3 layers. Both are taken at this call, so a later layer change shows
    // only after another Refresh.
    if (XUI_Text* name = bind->Name.Get()) name->SetText(engine::Format("{0} LV{1}", row->name, buff->LayerCount));
    if (XUI_Text* desc = bind->Desc.Get()) desc->SetText(OneLine(row->GetDesc(buff->LayerCount, false)));
}

void UiMissionBuffTips::Touch_TouchedScreen(const EventArg& arg) {
    HOTFIX(UiMissionBuffTips, Touch_TouchedScreen, arg);
    // A click that comes while the tip is still opening is ignored, not remembered; closing then
    // takes another click.
    if (XUI_OpenView::InOpen) XUI_Manager::Close(this, nullptr);
}

void UiMissionBuffTips::OnLoadFinish() {
    HOTFIX(UiMissionBuffTips, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiMissionBuffTipsBind>();
    if (!_bind) Dbg::LogError("UiMissionBuffTips: the template has no UiMissionBuffTipsBind");
    GameEventCenter::AddListener(ClickedScreen, {this, &UiMissionBuffTips::Touch_TouchedScreen});
    _listening = true;
}

void UiMissionBuffTips::OnDestroyed() {
    HOTFIX(UiMissionBuffTips, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // Removed only if loading got as far as adding it, and with the same event, object and method
    // as were registered there.
    if (_listening) GameEventCenter::RemoveListener(ClickedScreen, {this, &UiMissionBuffTips::Touch_TouchedScreen});
    _listening = false;
}
