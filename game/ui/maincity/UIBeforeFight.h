#pragma once
// The pre-battle loadout, between choosing a mission and entering it: the street and the
// battle hero, the guns sorted with the ones the mission's task allows first, the
// pre-battle consumables, and the fight button that spends the picked ones, remembers the
// pick and starts the mission the way its mode needs. A new view at every opening.
//
//   UIBeforeFight::EnterFight(streetId, streetMissionId, missionId, [=] { UIStreetView::Show(streetId, {}); });

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/hero/ConsumeData.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_OpenView.h"

class SlotInfo;
class UiConsumeIcon;
class UiConsumeIconBind;
class UiGunIcon;
class UiHeroStarBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiBeforeFightBind : public engine::Component {
    ENGINE_COMPONENT(UiBeforeFightBind, engine::Component)
public:
    engine::Ref<XUI_Button> HeroInfoBtn;
    engine::Ref<XUI_Button> BtnHelp;
    engine::Ref<XUI_Image> StreetBg;
    engine::Ref<XUI_Image> Face;
    engine::Ref<XUI_Text> Level;
    engine::Ref<XUI_Text> StreetName;
    engine::Ref<UiHeroStarBind> HeroStarBind;
    engine::Ref<engine::Transform> ItemGrid;
    engine::Ref<engine::Transform> GunGrid;
    engine::Ref<XUI_Button> Fight;
    engine::Ref<XUI_Button> Back;
    engine::Ref<engine::GameObject> guideFinger;
    engine::Ref<XUI_Button> gunViewGuideArea;
};

class UIBeforeFight : public XUI_OpenView {
    ENGINE_COMPONENT(UIBeforeFight, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static constexpr const char* CostReason = "Before Fight Use ConsumeItem";

    // Street 0 is refused (logged) and nothing is shown.
    static void EnterFight(int32_t streetId, int32_t streetMissionId, int32_t missionId, Action closeAction);

    void Refresh(int32_t streetId, int32_t streetMissionId, int32_t missionId);
    void SetIconImg(UiGunIcon* icon);
    bool CheckGunInTaskCondition(int32_t itemId) const;
    bool CheckGunInSortList(int32_t itemId) const;
    // The gun order: true when a comes before b.
    bool SortGunList(const UiGunIcon* a, const UiGunIcon* b) const;
    void OnClickGun(const EquipIconData& entry);
    void OnClickConsumeItem(UiConsumeIconBind* bind);
    void OnClickFight();
    // Spends one of each picked consumable; the list handed to the mission.
    std::vector<ConsumeData> CostConsumeItem();
    void OnClickBack();
    void OnClickHeroInfo();

    UiBeforeFightBind* Bind() const { return _bind.Get(); }
    int32_t StreetId() const { return _streetId; }
    int32_t MissionId() const { return _missionId; }
    int32_t StreetMissionId() const { return _streetMissionId; }
    const std::vector<engine::Ref<UiGunIcon>>& GunItems() const { return _gunItems; }
    const std::vector<engine::Ref<UiConsumeIcon>>& Consumes() const { return _consumes; }
    const std::shared_ptr<SlotInfo>& SelectedGun() const { return _selectedGun; }

    void OnLoadFinish() override;
    void OnBeforeClose() override;

private:
    void RecycleIcons();
    // Hands the entry to the task triggers and the scene loader.
    void StartMission(int32_t gunItemId, const std::vector<ConsumeData>& consumes);

    Action _closeAction;
    engine::Ref<UiBeforeFightBind> _bind;
    int32_t _streetId = 0;
    int32_t _missionId = 0;
    int32_t _streetMissionId = 0;
    std::vector<engine::Ref<UiGunIcon>> _gunItems;
    std::vector<engine::Ref<UiConsumeIcon>> _consumes;
    std::shared_ptr<SlotInfo> _selectedGun;
};
