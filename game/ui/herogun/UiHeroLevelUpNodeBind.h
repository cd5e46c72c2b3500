#pragma once
// One node of a street's talent tree: its icon, lock, stars, level bar and value by the
// talent's state, and the selection mark. A tap selects the node.
//
//   node->Refresh(streetId, 2, [this](int32_t i) { OnSelect(i); });

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/modes/StreetDataMgr.h"

class AbilityDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiHeroLevelUpNodeBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroLevelUpNodeBind, engine::Component)
public:
    using SelectAction = std::function<void(int32_t)>;

    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> ProcessBarFg;
    engine::Ref<engine::GameObject> ProcessBar;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<engine::GameObject> LockBg;
    engine::Ref<XUI_Text> Value;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<XUI_Image> greenStar;
    engine::Ref<XUI_Image> iconLock;
    engine::Ref<XUI_Image> grayStar;

    AbilityDeploy* deploy = nullptr;

    void Refresh(int32_t streetId, int32_t index, SelectAction onSelect);
    void OnClick();

    int32_t Index() const { return _index; }
    StreetDataMgr::AbilityState State() const { return _state; }

    void OnCreate() override;

private:
    int32_t _index = 0;
    SelectAction _onSelect;
    StreetDataMgr::AbilityState _state = StreetDataMgr::AbilityState::UNKNOWN;
};
