#pragma once
// The floating damage numbers and combat tips of a battle. Over enemies and scene objects
// a label is a pooled world-space widget on the HurtNum canvas (at most 10 alive, the
// oldest taken over) that starts beside the hit, rises, fades and keeps its apparent size;
// over the local hero it is a screen item (UiHurtNumberScreen), and the hero's tips wait
// in a queue that lets one go every 0.5 s of game time.
//
//   UiHurtNumberX::CreateHurtNumber(target, target->Center(), damage);   // fields copied now
//   UiHurtNumberX::CreateBuffTips(target, "闪避", UiHurtNumberX::LocalHurtColor, 0, 0);
//   UiHurtNumberX::UpdateSelfTips();   // the session, every frame: releases the hero's tips
//   UiHurtNumberX::Clear();      // at a scene leave: drops them

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class XUI_Image;
class XUI_NumberImage;
class XUI_Text;

// The widgets of the damage-number templates (world and screen).
class xHurtNumBind : public engine::Component {
    ENGINE_COMPONENT(xHurtNumBind, engine::Component)
public:
    engine::Ref<XUI_NumberImage> label;
    engine::Ref<XUI_Image> PreciseIcon;
    engine::Ref<XUI_Image> EnemyIcon;
    engine::Ref<XUI_Text> BuffLabel;
    engine::Ref<XUI_Image> IconBg;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_NumberImage> RandomDmg;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    // Every widget but RandomDmg set (the screen template needs no RandomDmg).
    bool Complete() const;
    // Gives the widgets their visibility groups and the labels the images of a number as
    // long as a fight shows ("12.3K", "+999"), which the first showing would make.
    void Prime();
    static constexpr size_t PrimedChars = 5;
};

class UiHurtNumberX : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UiHurtNumberX, XUI_CacheMissionUi)
public:
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xhurtNumber.prefab";
    static constexpr int32_t MaxCacheCount = 10;
    static constexpr float SelfTipInterval = 0.5f;

    static inline const engine::Color DefaultColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    static inline const engine::Color HitHeadColor = engine::Color(1.0f, 0.85f, 0.25f, 1.0f);
    static inline const engine::Color CureColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    static inline const engine::Color ExtraBulletColor = engine::Color(0.16f, 0.65f, 1.0f, 1.0f);
    static inline const engine::Color LocalHurtColor = engine::Color(1.0f, 0.11f, 0.15f, 1.0f);
    // The electric and poison looks of the damage-over-time tips.
    static inline const engine::Color ElectricColor = engine::Color(0.0f, 0.9f, 1.0f, 1.0f);
    static inline const engine::Color PoisontColor = engine::Color(0.85f, 0.29f, 0.87f, 1.0f);

    // The local hero's pending tips, oldest first, and when the last one started (game time).
    static inline std::deque<std::function<void()>> _selfHurtList;
    static inline float _lastShowSelfTime = 0.0f;

    // The values of one number, copied at the call (the damage record is pooled).
    struct HurtNumber {
        engine::Ref<Creature> creature;
        engine::Vector3 position;
        int64_t value = 0;  // HurtValue + ShieldHurtValue
        bool isCirt = false;
        bool isCure = false;
        bool hitHead = false;
        int32_t iconItemId = 0;
        EDamageType damageType{};
        engine::Color color;
        ENumberStyle style = ENumberStyle::Default;
        float scale = 1.0f;
        float randomDamage = 0.0f;
    };

    // Shows the value of one hit or heal on target, from attackPos. Nothing without a
    // target, a damage record, the target's row or its showHurtNum.
    static void CreateHurtNumber(Creature* target, const engine::Vector3& attackPos, const DamageParam* param);
    // A tip over target: queued for the local hero (font 18), else a world tip (font 24).
    static void CreateBuffTips(Creature* target, const std::string& text, const engine::Color& color,
                               int32_t iconItemId, int32_t iconBuffId);
    // A world tip at anchor in the given font size, whoever is near.
    static void CreateBuffTips(engine::Transform* anchor, const std::string& text, const engine::Color& color,
                               int32_t fontSize, int32_t iconItemId, int32_t iconBuffId);
    // A world tip at a point of the scene in the given font size.
    static void CreateBuffTips(const engine::Vector3& pos, const std::string& text, const engine::Color& color,
                               int32_t fontSize, int32_t iconItemId, int32_t iconBuffId);
    // Starts the oldest pending hero tip when the last one started more than 0.5 s ago.
    // (Not named OnUpdate: the widget's component already has that per-frame hook.)
    static void UpdateSelfTips();
    // Fills the pool to MaxCacheCount (a mission's load does it) with primed idle numbers.
    static void Warm();
    // Drops the pending hero tips.
    static void Clear();

    // The text of a value: "+" and the short form for a heal, the short form above 0, else "-0".
    static std::string HurtText(int64_t value, bool isCure);
    // The item's rarity frame and icon, else the buff's icon on IconBg, else no icon.
    static void SetItemIcon(xHurtNumBind* bind, int32_t itemId, int32_t buffId);
    // label and PreciseIcon take the colour.
    static void SetLabelColor(xHurtNumBind* bind, const engine::Color& c);

    // Fills the widget with one hit and starts its rise.
    void InitHurtNum(int64_t value, const engine::Vector3& attackPos, bool isCure, bool isCirt, float scale,
                     const engine::Color& customColor, bool highPrecise, ENumberStyle style, int32_t itemId,
                     EDamageType damageType, float randomDamage);
    // Fills the widget with a tip starting at attackPos and starts its rise.
    void InitBuffTips(const engine::Vector3& attackPos, const std::string& text, const engine::Color& color,
                      int32_t fontSize, int32_t itemId, int32_t buffId);
    // Hands the widget back to its pool.
    void DestroyHurtNumber();

    void OnRecycle() override;
    // The widget's own frame: size and motion while in use.
    void OnLateUpdate() override;

    xHurtNumBind* UiBind() const { return _uiBind.Get(); }
    bool InMove() const { return _inMove; }
    bool InFade() const { return _inFade; }
    float CurrScale() const { return _currScale; }
    const engine::Vector3& TargetPos() const { return _targetPos; }
    const engine::Vector3& DefaultLocalScale() const { return _defaultLocalScale; }

private:
    // Asks the pool for a widget; fill runs on it when it arrives.
    static void Request(std::function<void(UiHurtNumberX*)> fill);
    // Fetches the template's widgets; false (logged, widget recycled) when any is missing.
    bool FetchBind();
    void InitDefault();
    void SetNumberStyle(ENumberStyle style);
    void StrValue(const std::string& value);
    void SetColorAndPos();
    void StartTween();
    void TweenEnemy();
    void UpdateScale();
    void UpdateTween();
    float Alpha() const;
    void SetAlpha(float alpha);

    engine::Ref<xHurtNumBind> _uiBind;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _attackPos;
    float _hurtNumberScale = 1.0f;
    bool _isCirt = false;
    bool _isCure = false;
    bool _highPrecise = false;
    engine::Color _customColor = engine::Color::White;
    ENumberStyle _numberStyle = ENumberStyle::Default;
    int32_t _iconItemId = 0;
    int32_t _iconBuffId = 0;
    float _randomDamage = 0.0f;
    float _currScale = 1.0f;
    engine::Vector3 _defaultLocalScale;
    engine::Vector3 _currentPos;
    engine::Vector3 _targetPos;
    bool _inMove = false;
    bool _inFade = false;
};
