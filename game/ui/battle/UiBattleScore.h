#pragma once
// A score counter companion of the gold counter: three numbers (total, head and body
// shots) that follow the boss-bar and wave-end events. No view opens it and it has no
// registration; its refresh draws nothing, since no score event is sent.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_NumberImage;

// The widgets of the score counter's template.
class UIBattleScoreBind : public engine::Component {
    ENGINE_COMPONENT(UIBattleScoreBind, engine::Component)
public:
    engine::Ref<XUI_NumberImage> total;
    engine::Ref<XUI_NumberImage> head;
    engine::Ref<XUI_NumberImage> body;
    engine::Ref<engine::GameObject> Root;
};

class UiBattleScore : public XUI_Instance {
    ENGINE_COMPONENT(UiBattleScore, XUI_Instance)
public:
    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    void OnBattleChangeScore(const EventArg& arg);
    void ShowBossHpBar(const EventArg& arg);
    void WaveEnd(const EventArg& arg);

    UIBattleScoreBind* Bind() const { return _uiBind.Get(); }

private:
    void Refresh();

    engine::Ref<UIBattleScoreBind> _uiBind;
};
