#pragma once
// One icon of the hero's buff list: the buff's icon, "LV{n}" while it has layers, the
// elapsed part of a timed buff, a mark while the buff is disabled (looked at every 0.5 s
// of game time) and a tap that reports the buff. Pooled (20 kept idle):
//
//   UiBuffSmallIcon* icon = UiBuffSmallIcon::Create(grid);    // null when none can be had
//   icon->Refresh(buff, [](Buff* b) { ... });
//   icon->DoRecycle();
//
// Buff objects are reused by their pools, so the icon holds its buff by handle: a buff
// that ended its use or was destroyed reads as none, and a recycled icon holds nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/RelayInterval.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class Buff;
class XUI_Button;
class XUI_Image;
class XUI_Text;

// A buff held beyond a call: the object and the use it was taken in (its index). Reads
// null once the object is destroyed or serves another use.
class UiBuffRef {
public:
    UiBuffRef() = default;
    UiBuffRef(Buff* buff);  // NOLINT: implicit, as a handle

    Buff* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    Buff* _buff = nullptr;
    std::weak_ptr<Buff*> _alive;
    int32_t _index = 0;
};

// The widgets of the icon's template; it also runs the icon.
class UiBuffSmallIconBind : public engine::Component {
    ENGINE_COMPONENT(UiBuffSmallIconBind, engine::Component)
public:
    using ClickAction = std::function<void(::Buff*)>;
    static constexpr float DisableInterval = 0.5f;

    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Level;
    engine::Ref<XUI_Image> Progress;
    engine::Ref<XUI_Image> DisableIcon;

    // The buff shown; null before the first refresh, after a drop, or once it is gone.
    ::Buff* Buff() const { return _buff.Get(); }
    bool EnableProgress() const { return _enableProgress; }

    // Shows the buff; onClick (may be null) gets it on a tap.
    void Refersh(::Buff* buff, ClickAction onClick);
    // Empties the texts and the fill and forgets the callback; the buff stays.
    void Clear();
    // Forgets the buff.
    void DropBuff();
    void OnClickBtn();

    void OnCreate() override;
    void OnUpdate() override;

private:
    UiBuffRef _buff;
    bool _enableProgress = false;
    ClickAction _onClick;
    RelayInterval _disableInterval{DisableInterval};
};

class UiBuffSmallIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiBuffSmallIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;

    // An icon from the pool under parent; null when none can be had (logged by the pool).
    static UiBuffSmallIcon* Create(engine::Transform* parent);
    // The id of the shown buff's row; 0 without a buff.
    int32_t BuffId();
    void Refresh(Buff* buff, UiBuffSmallIconBind::ClickAction onClick);
    // Clears the icon, drops its buff and hands it back to the pool.
    void DoRecycle();

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

    UiBuffSmallIconBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiBuffSmallIconBind> _bind;
};
