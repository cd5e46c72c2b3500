#pragma once
// The local hero's screen hit-point bar: fills with delayed fills behind them, the text
// "hit points plus shield / full hit points", and a flash under 40 %. Visible all battle
// except between "ShowBossHpBar" and "WaveEnd". Reads the hero every frame.
//
// IsOpen and GetRootPos serve the hero's head-shot heal, which flies to the bar's centre:
// they read the open view. Without any view made (a battle without a HUD) they answer
// Opened and RootPos, which such a caller may set.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/framework/XUI_Instance.h"

class Creature;

class UiChrHp2D : public XUI_Instance {
    ENGINE_COMPONENT(UiChrHp2D, XUI_Instance)
public:
    // The active hero.
    static Creature* Master();
    // Whether the view is open.
    static bool IsOpen();
    // World position of the bar's centre.
    static engine::Vector3 GetRootPos();

    static inline bool Opened = false;
    static inline engine::Vector3 RootPos;

    void OnLoadFinish() override;
    void Update() override;
    void OnDestroyed() override;

    UiChrHpBind* Bind() const { return _uiBind.Get(); }
    int64_t PrevHp() const { return _prevHp; }
    int64_t PrevMaxHp() const { return _prevMaxHp; }

private:
    void UpdateTextHp();
    void OnShowBossHpBar(const EventArg& arg);
    void OnWaveEnd(const EventArg& arg);

    engine::Ref<UiChrHpBind> _uiBind;
    bool _bInit = false;
    float _lastHp = 0.0f;
    float _lastShield = 0.0f;
    bool _bHpFlashFlag = false;
    int64_t _prevHp = 0;
    int64_t _prevMaxHp = 0;
};
