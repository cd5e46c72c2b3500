/*
 * Provides item icons that are reused through a static pool. Create takes a living icon from the
 * pool or instantiates the prefab, and a Refresh method then fills it; DoRecycle clears it, hides
 * it and puts it back. The count can run up or down in a tween, so the methods that give the icon
 * new content stop that tween first, or it would write over the new count.
 */
#include "game/ui/shop/UiItemIcon.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiItemIcon) {
    r.Field("Bg", &UiItemIcon::Bg);
    r.Field("Icon", &UiItemIcon::Icon);
    r.Field("Name", &UiItemIcon::Name);
    r.Field("Count", &UiItemIcon::Count);
}

namespace {

float ScaleOf(UiIconSize size) {
    switch (size) {
        case UiIconSize::Small: return 0.6f;
        case UiIconSize::Middle: return 0.8f;
        case UiIconSize::Large: return 1.0f;
    }
    return 1.0f;
}

}  // namespace

UiItemIcon* UiItemIcon::Create(engine::Transform* parent, bool isDebris, UiIconSize size) {
    HOTFIX_STATIC(UiItemIcon, Create, parent, isDebris, size);
    UiItemIcon* icon = nullptr;
    // The pool holds Refs, and a pooled icon may have been destroyed meanwhile. Such entries are
    // popped and dropped until a living icon turns up or the pool is empty.
    while (!pool_.empty() && !icon) {
        icon = pool_.back().Get();
        pool_.pop_back();
    }
    if (!icon) {
        engine::GameObject* obj = ResourcesDatabase::Instantiate(ResourcesDatabase::LoadImmediately(PrefabPath));
        icon = obj ? obj->GetComponent<UiItemIcon>() : nullptr;
        if (!icon) {
            engine::Log::Error(std::string("UiItemIcon: no icon template at ") + PrefabPath);
            if (obj) engine::GameObject::Destroy(obj);
            return nullptr;
        }
    }
    // Needed before a refresh, since RefreshOnlyCount picks the background by it. A reused icon
    // still has its former pictures, so the caller should fill it after Create.
    icon->_isDebris = isDebris;
    icon->_size = size;
    icon->GetTransform()->SetParent(parent, false);
    icon->GetTransform()->SetLocalScale(engine::Vector3::One * ScaleOf(size));
    icon->GetGameObject()->SetActive(true);
    return icon;
}

std::string UiItemIcon::CountText() const {
    HOTFIX(UiItemIcon, CountText);
    return Count ? Count->GetText() : std::string();
}

void UiItemIcon::SetCount(int64_t count) {
    HOTFIX(UiItemIcon, SetCount, count);
    if (XUI_Text* text = Count.Get()) text->SetText(std::to_string(count));
}

// Sets background, picture and name as well as the count. An item without a table row gets the
// rarity 1 background, an empty sprite name and an empty name, but its count is still written. The
// click action is left alone.
void UiItemIcon::RefreshOnlyCount(const ItemIconData& data) {
    HOTFIX(UiItemIcon, RefreshOnlyCount, data);
    _countTween.Kill();
    _data = data;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId);
    XUI_Utility::SetRarityBg(Bg.Get(), item ? item->rarity : 1, _isDebris);
    if (Icon) XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item ? item->icon : std::string(), false);
    if (Name) Name->SetText(item ? item->name : std::string());
    SetCount(data.ItemCount);
}

void UiItemIcon::RefreshOnlyCount_Ani(const ItemIconData& data, int64_t previousCount) {
    HOTFIX(UiItemIcon, RefreshOnlyCount_Ani, data, previousCount);
    // Runs first because it stops an earlier tween and writes the final count; the next line puts
    // the previous count back as the starting point.
    RefreshOnlyCount(data);
    SetCount(previousCount);
    // Shared by the tween's getter and setter, which both outlive this call.
    auto shown = std::make_shared<int64_t>(previousCount);
    engine::Ref<UiItemIcon> self(this);
    const int64_t target = data.ItemCount;
    _countTween = engine::Tweens::To([shown] { return static_cast<float>(*shown); },
                                     [self, shown](float v) {
                                         *shown = static_cast<int64_t>(v);
                                         if (UiItemIcon* icon = self.Get()) icon->SetCount(*shown);
                                     },
                                     static_cast<float>(target), 0.5f, GetGameObject())
                      .SetUpdate(engine::TweenTime::Unscaled)
                      .OnComplete([self, target] {
                          // The tween works in float, which is exact for whole numbers only up to
                          // 16777216: a target of 16777217 would end one short. Writing the
                          // integer target at the end corrects that.
                          if (UiItemIcon* icon = self.Get()) icon->SetCount(target);
                      });
}

void UiItemIcon::RefreshCustom(int32_t rarity, EImagePath path, const std::string& icon, const std::string& name,
                               const std::string& count, std::function<void(int32_t)> click) {
    HOTFIX(UiItemIcon, RefreshCustom, rarity, path, icon, name, count, click);
    _countTween.Kill();
    // Custom content has no item behind it, so Click passes the ItemId of a default ItemIconData
    // rather than that of an earlier item.
    _data = ItemIconData{};
    _click = std::move(click);
    XUI_Utility::SetRarityBg(Bg.Get(), rarity, false);
    if (Icon) XUI_Utility::SetSprite(Icon.Get(), path, icon, false);
    if (Name) Name->SetText(name);
    if (Count) Count->SetText(count);
}

void UiItemIcon::Click() {
    HOTFIX(UiItemIcon, Click);
    if (_click) _click(_data.ItemId);
}

void UiItemIcon::DoRecycle() {
    HOTFIX(UiItemIcon, DoRecycle);
    _countTween.Kill();
    _data = ItemIconData{};
    // Dropping the action also releases whatever it captured, and keeps the next user of this icon
    // from inheriting it.
    _click = nullptr;
    if (Name) Name->SetText("");
    if (Count) Count->SetText("");
    GetTransform()->SetParent(nullptr, false);
    GetGameObject()->SetActive(false);
    // Recycling the same icon twice must not add it twice, or two later Create calls would hand
    // out one object to two owners.
    for (const engine::Ref<UiItemIcon>& kept : pool_) {
        if (kept.Get() == this) return;
    }
    pool_.emplace_back(this);
}

size_t UiItemIcon::PoolCount() {
    HOTFIX_STATIC(UiItemIcon, PoolCount);
    size_t n = 0;
    // Entries whose icon has been destroyed stay in the pool until Create pops them, so they are
    // not counted.
    for (const engine::Ref<UiItemIcon>& kept : pool_) n += kept.Get() ? 1 : 0;
    return n;
}

void UiItemIcon::ClearPool() {
    HOTFIX_STATIC(UiItemIcon, ClearPool);
    for (engine::Ref<UiItemIcon>& kept : pool_) {
        if (UiItemIcon* icon = kept.Get()) engine::GameObject::Destroy(icon->GetGameObject());
    }
    pool_.clear();
}

void UiItemIcon::OnDestroyed() {
    HOTFIX(UiItemIcon, OnDestroyed);
    _countTween.Kill();
    engine::Component::OnDestroyed();
}

// Changes the picture alone: name, count, background and the id passed by Click stay as they were.
void UiItemIcon::RefreshOnlyIcon(int32_t itemId) {
    HOTFIX(UiItemIcon, RefreshOnlyIcon, itemId);
    _countTween.Kill();
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (Icon) XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item ? item->icon : std::string(), false);
}
