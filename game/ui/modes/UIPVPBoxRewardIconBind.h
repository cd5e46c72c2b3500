#pragma once
// One kind of content of a versus box in the box pop-ups: picture and "X" count; a click
// explains the item.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PVPBoxDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UIPVPBoxRewardIconBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBoxRewardIconBind, engine::Component)
public:
    engine::Ref<XUI_Button> iconButton;
    engine::Ref<XUI_Image> iconImage;
    engine::Ref<XUI_Text> iconNumText;

    void RefreshIcon(int32_t itemID, int32_t num);
    int32_t ItemId() const { return _itemId; }

private:
    void OnClickIcon();
    int32_t _itemId = 0;
    bool _wired = false;
};

// The contents both box pop-ups show: gold range, weapon fragments, one icon per entry
// of the list for the current street (copies of sample under root), the box picture.
struct PVPBoxContents {
    // The content list of the current street (ItemCFG1..3 for streets 1..3, else ItemCFG4).
    static const std::vector<std::vector<int32_t>>& ListFor(const PVPBoxDeploy& box, int32_t streetId);
    // itemNum1 + the counts of the list's random gun-fragment items.
    static int64_t WeaponDebris(const PVPBoxDeploy& box, const std::vector<std::vector<int32_t>>& list);
    // Fills the texts and makes the icons (activated when activate is true).
    static void Fill(const PVPBoxDeploy& box, int32_t boxItemId, XUI_Text* cash, XUI_Text* debris,
                     UIPVPBoxRewardIconBind* sample, engine::Transform* root, XUI_Image* boxImage, bool activate,
                     std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& icons);
    static void DestroyIcons(std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& icons);
};
