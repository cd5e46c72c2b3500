#include "game/ui/shop/UiItemIconBind.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiItemIconBind) {
    r.Field("Rarity", &UiItemIconBind::Rarity);
    r.Field("Icon", &UiItemIconBind::Icon);
    r.Field("Name", &UiItemIconBind::Name);
    r.Field("Count", &UiItemIconBind::Count);
}

void UiItemIconBind::RefreshOnlyName(int32_t itemId, bool banClick) {
    HOTFIX(UiItemIconBind, RefreshOnlyName, itemId, banClick);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item) {
        engine::Log::Error("要显示的奖励ID，配置表不存在,itemId:" + std::to_string(itemId));
        return;
    }
    _itemId = item->id;
    _banClick = banClick;
    XUI_Utility::SetRarityBg(Rarity.Get(), item->rarity, item->IsDebrisIcon());
    const bool head = item->type == EItemType::SignUpRewardHero || item->type == EItemType::HeroSkin;
    XUI_Utility::SetSprite(Icon.Get(), head ? EImagePath::IconHead : EImagePath::Icon, item->icon, false);
    if (XUI_Text* name = Name.Get()) {
        name->needLocalization = false;
        name->SetText(item->name);
        name->SetActiveByCanvasGroup(true);
    }
    if (XUI_Text* count = Count.Get()) count->SetActiveByCanvasGroup(false);
}
