#pragma once
// The boss's bar with name and portrait. Opened hidden by the HUD at the start of a
// mission; follows the latest boss announced by "MonsterCreate" and, 2 s of game time
// after the first one, shows itself once per view: it sends "ShowBossHpBar" and keeps the
// hero's world bar up (UiChrHp::showBoss) until "WaveEnd" hides it again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

class MonsterBase;
class XUI_Image;
class XUI_NumberImage;
class XUI_Text;

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace engine

// The widgets of the boss bar's template.
class UIBossHpBarBind : public engine::Component {
    ENGINE_COMPONENT(UIBossHpBarBind, engine::Component)
public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Image> HpBar;
    engine::Ref<engine::CanvasGroup> HpBarBg;
    engine::Ref<XUI_Image> HpFore;
    engine::Ref<XUI_Image> MonsterHead;
    engine::Ref<XUI_NumberImage> HpNumber;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Image> MonsterHeadBg;
    engine::Ref<engine::Animator> Animator;
};

class UIBossHpBar : public XUI_Instance {
    ENGINE_COMPONENT(UIBossHpBar, XUI_Instance)
public:
    static constexpr float ShowDelay = 2.0f;
    static constexpr float TweenTime = 0.2f;

    void OnLoadFinish() override;
    void Update() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

    // Shows the bar for the followed boss (once per view; nothing without a boss).
    void Init();

    UIBossHpBarBind* Bind() const { return _bind.Get(); }
    MonsterBase* Monster() const { return _monster.Get(); }
    bool Inited() const { return _bInited; }

private:
    void OnMonsterCreate(const EventArg& arg);
    void OnWaveEnd(const EventArg& arg);
    void UpdateTween();
    engine::Routine DelayInit();

    engine::Ref<UIBossHpBarBind> _bind;
    engine::Ref<MonsterBase> _monster;
    float _lastHp = 0.0f;
    bool _bInited = false;
    bool _waiting = false;
    float _prevPercent = 0.0f;
};
