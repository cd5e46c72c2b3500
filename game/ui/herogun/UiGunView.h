#pragma once
// The gun tab page of the main city: a grid of every gun item, owned or not, sorted
// three ways; an info panel for the selected gun with its model, level, type, attack and
// next-level gain, fire rate, clip size, reload time and the next level's cost (or what
// composes a gun not owned); buttons to upgrade in place, open the skins and find out how
// to get the gun. Other screens jump here with a gun through ShowStreetGun.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/herogun/UiGunModelPreview.h"

class UiGunIcon;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_ScrollRect;
class XUI_Text;

namespace engine {
class GridLayoutGroup;
class Transform;
}  // namespace engine

class UiGunViewBind : public engine::Component {
    ENGINE_COMPONENT(UiGunViewBind, engine::Component)
public:
    engine::Ref<XUI_Image> IconFactroy;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Type;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Text> Damage;
    engine::Ref<XUI_Text> NextDamage;
    engine::Ref<XUI_Text> FireRate;
    engine::Ref<XUI_Text> ClipSize;
    engine::Ref<XUI_Text> Reload;
    engine::Ref<XUI_Text> LevelMaxLable;
    engine::Ref<engine::Transform> NeedGrid;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<engine::Transform> GunListGrid;
    engine::Ref<XUI_Text> UnlockTitle;
    engine::Ref<engine::Transform> UnlockGrid;
    engine::Ref<XUI_Button> BtnUpgrade;
    engine::Ref<XUI_Button> BtnHowToGet;
    engine::Ref<XUI_Button> BtnSkin;
    engine::Ref<XUI_Button> BtnDragModel;
    engine::Ref<engine::GridLayoutGroup> GunGridLayoutGroup;
    engine::Ref<XUI_ScrollRect> ScrollRect;
    engine::Ref<XUI_Text> CollectText;
    engine::Ref<XUI_Button> SortBtn;
    engine::Ref<XUI_Text> SortBtnText;
};

class UiGunView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiGunView, XUI_MainCityTab)
public:
    enum class ESortType : int32_t { Rarity = 0, Level = 1, StreetId = 2 };
    static constexpr const char* UpgradeAnchor = "GUNVIEW_UPGRADE";
    // The colour of every material of a gun not owned: a dark silhouette.
    static constexpr float DarkTint = 0.08f;
    static constexpr float ScrollWait = 0.2f;
    static constexpr float ScrollSeconds = 0.2f;

    // The go-to-view entry: selects the gun with item id gunId on the gun page when it is
    // there, shows its finger when show, and scrolls the list to it.
    static void ShowStreetGun(int32_t gunId, bool show);

    // The jump on this page: a tap on the gun's icon, its finger, then the scroll.
    void JumpToGun(int32_t gunId, bool show);

    void RefreshGunList();
    void RefreshSort();
    static ESortType GetNextSortType(ESortType current);
    // Negative: a first.
    static int32_t SortByRarity(const EquipIconData& a, const EquipIconData& b);
    static int32_t SortByLevel(const EquipIconData& a, const EquipIconData& b);
    static int32_t SortByStreet(const EquipIconData& a, const EquipIconData& b);
    void RefreshGunInfo(const EquipIconData& data, bool refreshModel);
    void RefreshModel(const std::string& modelStr, bool bHas);
    void ClearModel();
    void RefreshCollectionCount();
    void ClearGunInfo();

    void OnClickGun(const EquipIconData& data);
    void OnClickLevelUp();
    void OnClickSkin();
    void OnClickHowToGet();
    void OnClickSort();
    void OnEquipLevelUp(const EventArg& arg);
    void OnChangeSkin(const EventArg& arg);

    // The list position the scroll after a jump aims at (clamped to 0..1), or none when
    // the grid has no cell height or no rows.
    std::optional<float> ScrollTargetFor(int32_t index) const;

    UiGunViewBind* Bind() const { return _bind.Get(); }
    ESortType CurSortType() const { return _curSortType; }
    const EquipIconData* CurSelect() const { return _curSelect ? &*_curSelect : nullptr; }
    const std::vector<engine::Ref<UiGunIcon>>& GunItems() const { return _gunItems; }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    const std::string& SortStr(ESortType t) const { return _sortStr.at(t); }
    const UiGunModelPreview& Model() const { return _model; }

    void OnLoadFinish() override;
    void OnSwitch(bool on) override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    engine::Routine ScrollTo(int32_t index);
    void ShowModelSlot(bool on);

    engine::Ref<UiGunViewBind> _bind;
    ESortType _curSortType = ESortType::StreetId;
    std::optional<EquipIconData> _curSelect;
    std::vector<engine::Ref<UiGunIcon>> _gunItems;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    std::map<ESortType, std::string> _sortStr;
    UiGunModelPreview _model;
    engine::Tween _scrollTween;
};
