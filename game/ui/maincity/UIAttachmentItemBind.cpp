/*
 * Fills one reward cell from an [item id, count] pair and the mail it belongs to. Init stores
 * copies of both and hands over to SetData, which looks the item up in the config table, sets
 * icon, frame and count, then turns the mask on or off by the mail's isGot flag.
 */
#include "game/ui/maincity/UIAttachmentItemBind.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIAttachmentItemBind) {
    r.Field("Bg", &UIAttachmentItemBind::Bg);
    r.Field("Icon", &UIAttachmentItemBind::Icon);
    r.Field("Count", &UIAttachmentItemBind::Count);
    r.Field("IconMask", &UIAttachmentItemBind::IconMask);
}

void UIAttachmentItemBind::Init(const MailContent& mail, const std::vector<int32_t>& reward) {
    HOTFIX(UIAttachmentItemBind, Init, mail, reward);
    _mailContent = mail;
    _reward = reward;
    SetData();
}

void UIAttachmentItemBind::SetData() {
    HOTFIX(UIAttachmentItemBind, SetData);
    // Both [0] and [1] are read below, so a shorter entry stops here: {1001} is logged and the
    // cell keeps what it showed before, mask included.
    if (_reward.size() < 2) {
        Dbg::LogError("UIAttachmentItemBind: an attachment that is not [item id, count]");
        return;
    }
    if (const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_reward[0])) {
        XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
        XUI_Utility::SetRarityBg(Bg.Get(), item->rarity, false);
    } else {
        // An unknown id costs only the icon and frame; the count and mask below are still updated.
        Dbg::LogError("UIAttachmentItemBind: no item " + std::to_string(_reward[0]));
    }
    if (XUI_Text* count = Count.Get()) {
        count->needLocalization = false;
        count->SetText(std::to_string(_reward[1]));
    }
    if (_mailContent.isGot) Received();
    else Unreceive();
}

void UIAttachmentItemBind::Received() {
    HOTFIX(UIAttachmentItemBind, Received);
    if (XUI_Image* mask = IconMask.Get()) mask->GetGameObject()->SetActive(true);
}

void UIAttachmentItemBind::Unreceive() {
    HOTFIX(UIAttachmentItemBind, Unreceive);
    if (XUI_Image* mask = IconMask.Get()) mask->GetGameObject()->SetActive(false);
}
