#pragma once
// The versus panel of the Fight page: the Enter button into a match through the loadout,
// the rules button, and the versus box, which fills with item 23 and opens once the count
// reaches boxMaxProcess (a pulse and a glow while full). It also rolls the endless day
// over when the server date changes while the city is open. Made and destroyed with the
// Fight page; the home animations after a match reach the panel on screen through the
// statics below (nothing happens without one).
//
//   UIPVPFightBind::MinusProgress(won);   // show the count as it was before the match
//   UIPVPFightBind::RefreshProgress();    // the last flying item has landed
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"

namespace engine {
class ParticleSystem;
}
class Effect;
class UiOpenBoxEffect;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UIPVPFightBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPFightBind, engine::Component)
public:
    static constexpr const char* OpenEffectPath = "effect/Ui/ui_baoxiang_pvp.prefab";
    static constexpr float DateCheckSeconds = 0.5f;

    engine::Ref<XUI_Text> Process;
    engine::Ref<XUI_Button> Box;
    engine::Ref<XUI_Button> Enter;
    engine::Ref<XUI_Button> info;
    engine::Ref<engine::ParticleSystem> boxLine;
    engine::Ref<XUI_Image> AniImage1;
    engine::Ref<XUI_Image> AniImage2;
    // Run once by the next tap of Enter, then cleared.
    std::function<void()> clickAction;
    // Server date ("yyyy-MM-dd") seen at the last date check.
    std::string lastDt;

    // The panel on screen (the one made last), or null.
    static UIPVPFightBind* Active() { return _active.Get(); }
    // The on-screen panel's images the home animations fly from and to; null without one.
    static XUI_Image* ActiveAniImage1();
    static XUI_Image* ActiveAniImage2();
    static XUI_Image* ActiveBoxImage();
    // Lowers the shown count of the panel on screen by n.
    static void MinusProgress(int64_t n);
    // Reads the count and the maximum again into the panel on screen and rewrites its text.
    static void RefreshProgress();

    void InitSequence();
    void RefreshUI(const EventArg& arg = {});
    void SetProgressText(int64_t cur, int32_t max);
    void OnClickEnter();
    void OnClickBox();
    void OnClickInfo();
    void KillTweener();
    void ShowOpenEffect(std::function<void()> onClose);
    void DestroyOpenEffect();
    void RefreshLock();

    int64_t CurItemCount() const { return _curItemCount; }
    int32_t MaxProgress() const { return _maxProgress; }
    const engine::Sequence& ScaleSequence() const { return _scaleSequence; }
    Effect* OpenEffect() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Sequence _scaleSequence;
    // Plays the opening sequence and holds its effect.
    engine::Ref<UiOpenBoxEffect> _opener;
    int64_t _curItemCount = 0;
    int32_t _maxProgress = 0;
    float _lastUpdateTime = 0.0f;
    static inline engine::Ref<UIPVPFightBind> _active;
};
