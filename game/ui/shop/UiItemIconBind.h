#pragma once
// The widgets of one item icon, embedded in the item pop-ups and the item source view,
// which drive it directly.
//
//   bind->RefreshOnlyName(itemId, true);   // picture, frame and name; taps open nothing
//
// A stand-in of the shop screens' icon bind: only the name style, which the item source
// view shows.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Image;
class XUI_Text;

class UiItemIconBind : public engine::Component {
    ENGINE_COMPONENT(UiItemIconBind, engine::Component)
public:
    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Count;

    // The item's frame, picture and name, the count hidden; banClick keeps a tap from
    // opening the item's information. An id without an item row is logged and ignored.
    void RefreshOnlyName(int32_t itemId, bool banClick);

    int32_t ItemId() const { return _itemId; }
    bool BanClick() const { return _banClick; }

private:
    int32_t _itemId = 0;
    bool _banClick = false;
};
