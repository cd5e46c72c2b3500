/*
 * Holds what the shop panes share: opening the help page named in a table row, and attaching a
 * newly made pane to its parent. ShowPane calls Place first and refreshes the pane only if that
 * succeeds.
 */
#include "game/ui/shop/UiShopGridBase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/config/ShopListDeploy.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/shop/UiHelpBase.h"

ENGINE_REGISTER_COMPONENT(UiShopGridBase) {}

void UiShopGridBase::OpenHelp(const ShopListDeploy* row) {
    HOTFIX_STATIC(UiShopGridBase, OpenHelp, row);
    if (!row || row->HelpClass.empty()) return;
    const engine::TypeInfo* type = nullptr;
    auto it = XUI_Manager::RegisteredUi.find(row->HelpClass);
    if (it != XUI_Manager::RegisteredUi.end()) type = it->second.ResolveType();
    // An unknown name leaves type null and is refused with the same log line as a view of the
    // wrong kind or the bare UiHelpBase.
    if (!type || !type->IsA(UiHelpBase::StaticType()) || type == &UiHelpBase::StaticType()) {
        engine::Log::Error("UiShopGridBase: HelpClass \"" + row->HelpClass + "\" of shop " + std::to_string(row->id) +
                           " is no help page; nothing opens");
        return;
    }
    XUI_Manager::Show(*type, nullptr);
}

bool UiShopGridBase::Place(UiShopGridBase* pane, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopGridBase, Place, pane, parent);
    if (!pane) {
        engine::Log::Error("UiShopGridBase: a shop pane could not be made");
        return false;
    }
    // Without a parent the pane stays where it was created and still counts as placed.
    if (parent) {
        pane->GetTransform()->SetParent(parent, false);
        pane->GetTransform()->SetAsLastSibling();
    }
    return true;
}
