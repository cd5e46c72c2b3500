/*
 * Turns a buff, a hit-point change or an item into the name, picture and text of one card. The
 * buff and hit-point setters prepare finished strings and pass them to Fill, which strips line
 * breaks and writes the widgets. SetReward writes the widgets itself, since it takes its picture
 * from another image path and also sets the background and the count. Fill leaves Bg and Count as
 * they are, so a card keeps them from an earlier reward.
 */
#include "game/ui/panels/UILuckyBuffBind.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UILuckyBuffBind) {
    r.Field("Icon", &UILuckyBuffBind::Icon);
    r.Field("Des", &UILuckyBuffBind::Des);
    r.Field("Name", &UILuckyBuffBind::Name);
    r.Field("Bg", &UILuckyBuffBind::Bg);
    r.Field("Count", &UILuckyBuffBind::Count);
}

namespace {

// The card's texts are final: they are localised here, not again when drawn.
void SetFinal(XUI_Text* text, const std::string& value) {
    if (!text) return;
    text->needLocalization = false;
    text->SetText(value);
}

}  // namespace

std::string UILuckyBuffBind::OneLine(std::string text) {
    HOTFIX_STATIC(UILuckyBuffBind, OneLine, text);
    // remove_if moves the kept characters to the front and erase cuts off the rest. No space is
    // put in: "a\r\nb" becomes "ab". In UTF-8 neither byte occurs inside a longer character, so
    // Chinese text stays whole.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    return text;
}

void UILuckyBuffBind::Fill(const std::string& name, int32_t imagePath, const std::string& icon,
                           const std::string& des) {
    HOTFIX(UILuckyBuffBind, Fill, name, imagePath, icon, des);
    SetFinal(Name.Get(), name);
    // The image path travels as a plain int32_t and is cast back here, so callers must pass a cast
    // EImagePath value.
    XUI_Utility::SetSprite(Icon.Get(), static_cast<EImagePath>(imagePath), icon, false);
    SetFinal(Des.Get(), OneLine(des));
}

void UILuckyBuffBind::SetData(Buff* buff) {
    HOTFIX(UILuckyBuffBind, SetData, buff);
    // A missing buff or row leaves the card showing what it showed before.
    if (!buff || !buff->Deploy) return;
    BuffDeploy* row = buff->Deploy;
    Fill(G::R(row->name), static_cast<int32_t>(EImagePath::IconBuff), row->Icon,
         G::R(row->GetDesc(buff->LayerCount, false)));
}

void UILuckyBuffBind::SetData(BuffDeploy* deploy, int32_t level) {
    HOTFIX(UILuckyBuffBind, SetData, deploy, level);
    if (!deploy) return;
    Fill(G::R(deploy->name), static_cast<int32_t>(EImagePath::IconBuff), deploy->Icon,
         G::R(deploy->GetDesc(level, false)));
}

void UILuckyBuffBind::SetAddAtk(BuffDeploy* deploy, int32_t level) {
    HOTFIX(UILuckyBuffBind, SetAddAtk, deploy, level);
    if (!deploy) return;
    Fill(G::R(deploy->name), static_cast<int32_t>(EImagePath::IconBuff), deploy->Icon, deploy->GetDesc(level, false));
}

void UILuckyBuffBind::SetLoseHp(int32_t percent) {
    HOTFIX(UILuckyBuffBind, SetLoseHp, percent);
    // The sign comes from the caller: -10 reads "血量-10%" and 10 reads "血量10%". The template is
    // looked up before the number goes in, so one text entry serves different numbers.
    Fill(G::R("血量"), static_cast<int32_t>(EImagePath::IconBuff), "buff_max_hp_down",
         engine::Format(G::R("<color=#FB7373>血量{0}%</color>"), percent));
}

void UILuckyBuffBind::SetRecoverHp(int32_t hp) {
    HOTFIX(UILuckyBuffBind, SetRecoverHp, hp);
    Fill(G::R("回复血量"), static_cast<int32_t>(EImagePath::IconBuff), "buff_Ad_HP",
         engine::Format(G::R("回复{0}血"), hp));
}

void UILuckyBuffBind::SetRecoverHp(float share) {
    HOTFIX(UILuckyBuffBind, SetRecoverHp, share);
    // A share of 0.25 becomes 25 here, while the int32_t overload takes 25 as hit points. The
    // argument type picks the meaning, so pass a float literal: a double such as 0.25 fits both
    // overloads equally and does not compile.
    const float percent = share * 100.0f;
    Fill(G::R("回复血量"), static_cast<int32_t>(EImagePath::IconBuff), "buff_Ad_HP",
         engine::Format(G::R("恢复血量{0}%"), percent));
}

void UILuckyBuffBind::SetReward(int32_t itemId, int32_t count) {
    HOTFIX(UILuckyBuffBind, SetReward, itemId, count);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!item) return;
    SetFinal(Name.Get(), G::R(item->name));
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
    SetFinal(Des.Get(), item->name);
    if (Bg) XUI_Utility::SetRarityBg(Bg.Get(), item->rarity, item->IsDebrisIcon());
    SetFinal(Count.Get(), "x" + std::to_string(count));
}

void UILuckyBuffBind::OnDestroyed() {
    HOTFIX(UILuckyBuffBind, OnDestroyed);
    engine::Component::OnDestroyed();
    if (engine::GameObject* go = GetGameObject()) engine::Object::Destroy(go);
}
