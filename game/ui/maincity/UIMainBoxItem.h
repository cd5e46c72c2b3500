#pragma once
// One reward cell of the box previews: an item, a gun debris or a hero with its name and
// count.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Image;
class XUI_Text;

class UIMainBoxItem : public engine::Component {
    ENGINE_COMPONENT(UIMainBoxItem, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> IconName;
    engine::Ref<XUI_Text> IconCount;

    // iconUrl empty: the item's own icon.
    void SetInfo(int32_t itemId, int64_t itemCount, const std::string& iconUrl);
    // The debris look of the item's icon inside Icon's rectangle; Icon itself transparent.
    void SetInfoGunDebris(int32_t itemId, int64_t itemCount);
    void SetHeroInfo(const std::string& name, const std::string& nick, const std::string& iconUrl);
};
