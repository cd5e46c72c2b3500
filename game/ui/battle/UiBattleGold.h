#pragma once
// The battle gold counter: the short form of the mission's wave gold plus the gold picked
// up from enemies, with the coin icon pulsing at each enemy-gold pick-up. Outside Normal
// missions its icon and number are hidden. The icon is where coins and reward icons fly
// while the counter is open.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"

class XUI_NumberImage;

// The widgets of the counter's template.
class UiBattleGoldBind : public engine::Component {
    ENGINE_COMPONENT(UiBattleGoldBind, engine::Component)
public:
    engine::Ref<XUI_NumberImage> GoldText;
    engine::Ref<engine::RectTransform> IconTrans;
    engine::Ref<engine::GameObject> Root;
};

class UiBattleGold : public XUI_Instance {
    ENGINE_COMPONENT(UiBattleGold, XUI_Instance)
public:
    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseHalfTime = 0.1f;

    // The view's instance, a hidden cached one included; null when there is none.
    static UiBattleGold* GetInstance() { return XUI_Manager::GetInstance<UiBattleGold>(); }
    // The coin icon (the view's own rect on a view without its widgets).
    engine::RectTransform* RootGold() {
        UiBattleGoldBind* bind = _uiBind.Get();
        if (bind && bind->IconTrans) return bind->IconTrans.Get();
        return GetGameObject()->GetComponent<engine::RectTransform>();
    }
    // World position of the gold icon, where picked coins fly.
    engine::Vector3 GetIconPos() {
        HOTFIX_INLINE(UiBattleGold, GetIconPos);
        engine::RectTransform* root = RootGold();
        return root ? root->Position() : GetTransform()->Position();
    }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    void OnBattleChangeGold(const EventArg& arg);
    void OnPickMonsterGold(const EventArg& arg);
    void ShowBossHpBar(const EventArg& arg);
    void WaveEnd(const EventArg& arg);

    UiBattleGoldBind* Bind() const { return _uiBind.Get(); }
    int64_t BattleWaveGold() const { return _battleWaveGold; }
    int64_t BattleMonsterGold() const { return _battleMonsterGold; }

private:
    void Refresh();
    void KillTween();

    engine::Ref<UiBattleGoldBind> _uiBind;
    int64_t _battleWaveGold = 0;
    int64_t _battleMonsterGold = 0;
    engine::Tween _tween1;
    engine::Tween _tween2;
};
