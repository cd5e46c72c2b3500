/*
 * Fills one shop box from its table row and carries a purchase through to the reward display.
 * Refersh binds the entry to a box id; a click sends that id to BoxDataMgr, whose reply is
 * filtered and handed to OnOpenedBox, which picks between the opening effect and the plain reward
 * view. The effect component is added at creation and destroyed together with this one.
 */
#include "game/ui/shop/UiBoxItemBind.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/BoxDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/BoxDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UiBoxItemBind) {
    r.Field("Title", &UiBoxItemBind::Title);
    r.Field("Icon", &UiBoxItemBind::Icon);
    r.Field("IconBg", &UiBoxItemBind::IconBg);
    r.Field("Btn", &UiBoxItemBind::Btn);
    r.Field("Desc", &UiBoxItemBind::Desc);
    r.Field("NeedTxt", &UiBoxItemBind::NeedTxt);
    r.Field("NeedIcon", &UiBoxItemBind::NeedIcon);
    r.Field("BoxId", &UiBoxItemBind::BoxId);
}

void UiBoxItemBind::OnCreate() {
    HOTFIX(UiBoxItemBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiBoxItemBind::OnClickGet);
    _openBoxEffect = engine::Ref<UiOpenBoxEffect>(GetGameObject()->AddComponent<UiOpenBoxEffect>());
}

void UiBoxItemBind::OnDestroyed() {
    HOTFIX(UiBoxItemBind, OnDestroyed);
    if (UiOpenBoxEffect* effect = _openBoxEffect.Get()) engine::Object::Destroy(effect);
    _openBoxEffect = engine::Ref<UiOpenBoxEffect>();
}

void UiBoxItemBind::Refersh(int32_t boxId) {
    HOTFIX(UiBoxItemBind, Refersh, boxId);
    // Stored before the lookup, so an unknown id still replaces the old one; the pictures and
    // texts then stay as they were and Deploy() returns null.
    BoxId = boxId;
    _deploy = TableMgr::GetDeploy<BoxDeploy>(boxId);
    if (!_deploy) {
        Dbg::LogError("BoxDeploy 不存在的Id:" + std::to_string(boxId));
        return;
    }
    // Skips a text the template leaves unset, and clears the localization flag before the value
    // goes in.
    auto setText = [](XUI_Text* text, const std::string& value) {
        if (!text) return;
        text->needLocalization = false;
        text->SetText(value);
    };
    setText(Title.Get(), _deploy->Name);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Shop, _deploy->Icon, false);
    XUI_Utility::SetSprite(IconBg.Get(), EImagePath::Shop, _deploy->IconBg, false);
    setText(Desc.Get(), _deploy->Desc);
    setText(NeedTxt.Get(), std::to_string(_deploy->CurrencyCount));
    const ItemDeploy* currency = TableMgr::GetDeploy<ItemDeploy>(_deploy->CurrencyId);
    // A currency without an item row passes an empty sprite name instead of stopping the refresh.
    XUI_Utility::SetSprite(NeedIcon.Get(), EImagePath::Icon, currency ? currency->icon : std::string(), false);
}

void UiBoxItemBind::OnClickGet() {
    HOTFIX(UiBoxItemBind, OnClickGet);
    // The reply may arrive after this entry is destroyed, so the callback holds a Ref and checks
    // it rather than using a raw this.
    engine::Ref<UiBoxItemBind> self(this);
    BoxDataMgr::OpenBox(BoxId, [self](const std::vector<ItemIconData>& results) {
        // A grant that gave nothing has no icon.
        std::vector<ItemIconData> rewards;
        // Ids of 1 and above are kept in their order: results with ids 1001, 0 and 1002 leave 1001
        // and 1002.
        for (const ItemIconData& r : results)
            if (r.ItemId >= 1) rewards.push_back(r);
        if (UiBoxItemBind* me = self.Get()) me->OnOpenedBox(rewards);
        else UiRewardView::Show(rewards, true, nullptr);  // paid for: the rewards still show
    });
}

void UiBoxItemBind::OnOpenedBox(const std::vector<ItemIconData>& rewards) {
    HOTFIX(UiBoxItemBind, OnOpenedBox, rewards);
    const BoxDeploy* box = TableMgr::GetDeploy<BoxDeploy>(BoxId);
    UiOpenBoxEffect* effect = _openBoxEffect.Get();
    // The effect needs a box row, an effect name and a living effect component; if one is absent,
    // the rewards are shown directly so that the player still sees them.
    if (!box || box->OpenEffect.empty() || !effect) {
        UiRewardView::Show(rewards, true, nullptr);
        return;
    }
    effect->PlayBoxOpenEffect(rewards, box->OpenEffect);
}
