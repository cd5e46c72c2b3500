#pragma once
// The in-battle level bar: "LV.n" with the experience towards the next level, or the
// full-level text with a full bar at the mission's highest reach level. Polls the
// mission's level manager every frame and redraws only on a change.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class MissionBattleLevelMgr;
class XUI_Image;
class XUI_Text;

// The widgets of the level bar's template.
class UIBattleExpBind : public engine::Component {
    ENGINE_COMPONENT(UIBattleExpBind, engine::Component)
public:
    engine::Ref<XUI_Text> Level;
    engine::Ref<XUI_Image> Proc;
    engine::Ref<engine::GameObject> Root;
};

class UIBattleExp : public XUI_Instance {
    ENGINE_COMPONENT(UIBattleExp, XUI_Instance)
public:
    // Opens the view (the HUD root opens it itself).
    static void Show();

    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;
    void OnDestroyed() override;

    void ShowBossHpBar(const EventArg& arg);
    void WaveEnd(const EventArg& arg);

    // Redraws from the level manager (nothing in an endless mission).
    void UpdateUI();

    UIBattleExpBind* Bind() const { return _uiBind.Get(); }

    MissionBattleLevelMgr* LevelMgr = nullptr;
    TableT<BattleLevelDeploy> LevelTable;
    int32_t UICurExp = 0;
    int32_t UIMaxExp = 0;
    int32_t UILevel = 0;
    int32_t CheckExp = 0;
    int32_t CheckLevel = 0;

private:
    // The experience of a level row; 0 for a level without a row.
    int32_t LevelExp(int32_t level) const;

    engine::Ref<UIBattleExpBind> _uiBind;
};
