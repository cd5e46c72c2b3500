#pragma once
// The drawing of one gun cell: its rarity frame, picture, name and type, its level when
// owned, the lock and the way to unlock it when not, the new-item and can-level-up red
// dots, a selection frame whose picture bobs, and for the pre-battle loadout its attack,
// bonus mark and ban cover. It lives on the cell's template; the pooled UiGunIcon and the
// upgrade dialog drive it. Its listeners stay while the cell sits in the pool, where it
// has no entry and ignores every event.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/EquipIconData.h"

class SlotInfo;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
}

class UiGunIconBind : public engine::Component {
    ENGINE_COMPONENT(UiGunIconBind, engine::Component)
public:
    using ClickAction = std::function<void(const EquipIconData&)>;
    // The selected picture moves this far up and down.
    static constexpr float BobHeight = 7.0f;
    static constexpr float BobSeconds = 0.3f;

    engine::Ref<engine::RectTransform> AniRoot;
    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> Skin;
    engine::Ref<XUI_Text> Level;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Type;
    engine::Ref<XUI_Text> DMG;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<engine::GameObject> CanLevelUp;
    engine::Ref<engine::GameObject> NewIcon;
    engine::Ref<engine::GameObject> ScoreUp;
    engine::Ref<XUI_Button> BanBtn;
    engine::Ref<XUI_Image> UiSelectImg;
    engine::Ref<engine::GameObject> Finger;
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<XUI_Text> UnlockStreetText;
    engine::Ref<engine::GameObject> UnlockDebris;
    engine::Ref<XUI_Image> UnlockDebrisBar;
    engine::Ref<XUI_Text> UnlockDebrisText;

    // Runs when BanBtn is tapped (the pre-battle loadout sets it).
    std::function<void()> clickBanBtnAction;

    // Deselects, keeps the four values and draws the entry.
    void Refresh(const EquipIconData& data, bool bRedDot, bool canSelectUnlock, ClickAction onClick);
    // Draws the kept entry again; nothing without one.
    void RefreshData();
    bool BSelect() const { return _bSelect; }
    void BSelect(bool select);
    // Deselects and drops the callback and the entry.
    void Clear();
    void KillTween();
    // DMG shows "DMG " and the attack: the record's at its level, else the item's base.
    void ShowDmg();
    // The loadout's form: shows the attack, or hides the label.
    void ShowDmg(bool show);
    bool DmgShown() const;
    void SetFinger(bool show);
    // The record can be levelled up now.
    bool CheckCanLevelUp(const SlotInfo* slot);
    void OnClick();
    void OnClickBanBtn();
    // "Equip_LevelUp" and "Equip_Changed": the same item's record redraws the cell.
    void RefreshInfo(const EventArg& arg);
    // "Equip_ChangeSkin": as RefreshInfo, after taking the record's skin.
    void OnChangeSkin(const EventArg& arg);

    const EquipIconData* Data() const { return _itemIconData ? &*_itemIconData : nullptr; }
    bool IsNew() const { return _isNew; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    ClickAction _onClick;
    std::optional<EquipIconData> _itemIconData;
    bool _bRefreshRedDot = false;
    bool _isNew = false;
    bool _canSelectUnlock = false;
    bool _bSelect = false;
    engine::Tween _tween;
};
