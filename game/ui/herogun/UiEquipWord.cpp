/*
 * Draws one pooled line of text in a colour taken from its template. OnLoadFinish caches the bind
 * that the drawing methods go through; RefreshById takes text and rarity from a BattleWordDeploy
 * row, while Refresh takes the text as given. DoRecycle returns the line to the pool, and the
 * blanking sits in OnRecycle.
 */
#include "game/ui/herogun/UiEquipWord.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiEquipWordBind) {
    r.Field("Icon", &UiEquipWordBind::Icon);
    r.Field("Txt", &UiEquipWordBind::Txt);
    r.Field("rarity1", &UiEquipWordBind::rarity1);
    r.Field("rarity2", &UiEquipWordBind::rarity2);
    r.Field("rarity3", &UiEquipWordBind::rarity3);
    r.Field("rarity4", &UiEquipWordBind::rarity4);
    r.Field("rarity5", &UiEquipWordBind::rarity5);
}

ENGINE_REGISTER_COMPONENT(UiEquipWord) {}

UiEquipWord* UiEquipWord::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiEquipWord, Create, parent);
    return CreateInstFromPool<UiEquipWord>(parent);
}

void UiEquipWord::OnLoadFinish() {
    HOTFIX(UiEquipWord, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiEquipWordBind>();
    if (!_bind) Dbg::LogError("UiEquipWord: the template has no UiEquipWordBind");
}

void UiEquipWord::RefreshById(int32_t wordId) {
    HOTFIX(UiEquipWord, RefreshById, wordId);
    UiEquipWordBind* bind = _bind.Get();
    // The text is resolved before the row is checked, so that a missing row can blank the line
    // instead of leaving the previous affix on it.
    XUI_Text* txt = bind ? bind->Txt.Get() : nullptr;
    const BattleWordDeploy* row = TableMgr::GetDeploy<BattleWordDeploy>(wordId);
    if (!row) {
        Dbg::LogError("词条ID在词条表中不存在，id：" + std::to_string(wordId));
        if (txt) txt->SetText("");
        return;
    }
    if (!txt) return;
    txt->SetText(row->Desc);
    txt->SetColor(GetColorByRarity(row->Rarity));
}

void UiEquipWord::Refresh(const std::string& text) {
    HOTFIX(UiEquipWord, Refresh, text);
    UiEquipWordBind* bind = _bind.Get();
    XUI_Text* txt = bind ? bind->Txt.Get() : nullptr;
    if (!txt) return;
    txt->SetText(text);
    txt->SetColor(GetColorByRarity(1));
}

engine::Color UiEquipWord::GetColorByRarity(int32_t rarity) const {
    HOTFIX(UiEquipWord, GetColorByRarity, rarity);
    const UiEquipWordBind* bind = _bind.Get();
    // Both refresh methods return earlier when there is no bind, so this fallback serves callers
    // from outside.
    if (!bind) return engine::Color::White;
    switch (rarity) {
        case 2: return bind->rarity2;
        case 3: return bind->rarity3;
        case 4: return bind->rarity4;
        case 5: return bind->rarity5;
        // Taken for 1 and for values outside 1 to 5: a row with rarity 0 or 6 is drawn in rarity1.
        default: return bind->rarity1;
    }
}

void UiEquipWord::Clear() {
    HOTFIX(UiEquipWord, Clear);
    // The colour stays as it was, because both refresh methods set it together with the text.
    if (UiEquipWordBind* bind = _bind.Get())
        if (XUI_Text* txt = bind->Txt.Get()) txt->SetText("");
}

void UiEquipWord::DoRecycle() {
    HOTFIX(UiEquipWord, DoRecycle);
    Recycle(this, GetType());
}

void UiEquipWord::OnRecycle() {
    HOTFIX(UiEquipWord, OnRecycle);
    XUI_CacheInstance::OnRecycle();
    Clear();
}

int32_t UiEquipWord::GetMaxCacheCount() {
    HOTFIX(UiEquipWord, GetMaxCacheCount);
    return MaxCacheCount;
}
