#pragma once
// The item information pop-up: the item's icon and name with a description. ShowByDrop is
// what an item icon's tap calls; it decides by the item's kind what the player sees:
//
//   UiItemInfo::ShowByDrop(10002);   // a gun: its description
//   UiItemInfo::ShowByDrop(23);      // a PVP box item: the box information
//   UiItemInfo::ShowByDrop(20001);   // a fragment: where it can be got
//
// An id without an item row (or a hero item without its hero row) is logged and dropped.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiItemIconBind;
class XUI_Button;
class XUI_Text;

class UiItemInfoBind : public engine::Component {
    ENGINE_COMPONENT(UiItemInfoBind, engine::Component)
public:
    engine::Ref<XUI_Text> Titte;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBG;
    engine::Ref<XUI_Text> Info;
    engine::Ref<XUI_Button> Ok;
    engine::Ref<UiItemIconBind> RewardIcon;
};

class UiItemInfo : public XUI_OpenView {
    ENGINE_COMPONENT(UiItemInfo, XUI_OpenView)
public:
    // Opens the pop-up with the item and its row's comment.
    static void Show(int32_t itemId);
    // The item icon's tap: by the item's type the description, the PVP box information,
    // the item source view, or nothing.
    static void ShowByDrop(int32_t itemId);
    // Fills the open pop-up: the icon by name (taps on it open nothing) and the text.
    void Refresh(int32_t itemId, const std::string& info);
    void OnClickClose();

    void OnLoadFinish() override;
    UiItemInfoBind* Bind() const { return _bind.Get(); }

private:
    static void Open(int32_t itemId, const std::string& info);

    engine::Ref<UiItemInfoBind> _bind;
};
