/*
 * Fills a buff card from its table row and the hero's state, and handles its click and selection
 * mark. Init gives the card its index once; Refresh then sets picture, texts, ornament lines,
 * recommendation and rarity look for one buff, and can be called again for another. The ornament
 * lines are settled before the recommendation, which reads whether they are visible. The static
 * methods work on a whole row of cards and keep the number of marked ones within a limit.
 */
#include "game/ui/panels/UIBuffBigIconBind.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/OrnamentsData.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIBuffStarBind) { r.Field("StarObj", &UIBuffStarBind::StarObj); }

ENGINE_REGISTER_COMPONENT(UIBuffOrnamentIconBind) {
    r.Field("Rarity", &UIBuffOrnamentIconBind::Rarity);
    r.Field("Icon", &UIBuffOrnamentIconBind::Icon);
    r.Field("Desc", &UIBuffOrnamentIconBind::Desc);
    r.Field("Desc2", &UIBuffOrnamentIconBind::Desc2);
}

ENGINE_REGISTER_COMPONENT(UIBuffBigIconBind) {
    r.Field("Icon", &UIBuffBigIconBind::Icon);
    r.Field("Name", &UIBuffBigIconBind::Name);
    r.Field("Desc", &UIBuffBigIconBind::Desc);
    r.Field("Btn", &UIBuffBigIconBind::Btn);
    r.Field("Selected", &UIBuffBigIconBind::Selected);
    r.Field("MasterName", &UIBuffBigIconBind::MasterName);
    r.Field("MasterBg", &UIBuffBigIconBind::MasterBg);
    r.Field("IconFrame", &UIBuffBigIconBind::IconFrame);
    r.Field("RecommendIcon", &UIBuffBigIconBind::RecommendIcon);
    r.Field("Stars", &UIBuffBigIconBind::Stars);
    r.Field("GoldenGlowEffect", &UIBuffBigIconBind::GoldenGlowEffect);
    r.Field("Ornament1", &UIBuffBigIconBind::Ornament1);
    r.Field("Ornament2", &UIBuffBigIconBind::Ornament2);
    r.Field("Container2", &UIBuffBigIconBind::Container2);
}

namespace {}  // namespace

void UIBuffStarBind::InitObj() {
    HOTFIX(UIBuffStarBind, InitObj);
    for (const auto& star : StarObj) XUI_Utility::SetActive(star.Get(), false);
}

void UIBuffStarBind::SetStars(int32_t count) {
    HOTFIX(UIBuffStarBind, SetStars, count);
    // All stars are hidden first, so a card going from three stars to one keeps none of the old
    // ones lit.
    InitObj();
    // The count is capped by the number of star objects, and zero or a negative count lights none.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(StarObj.size()); ++i)
        XUI_Utility::SetActive(StarObj[i].Get(), true);
}

void UIBuffOrnamentIconBind::Refresh(int32_t itemId, float percent) {
    HOTFIX(UIBuffOrnamentIconBind, Refresh, itemId, percent);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (item) {
        XUI_Utility::SetRarityBg(Rarity.Get(), item->rarity, false);
        XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
    }
    // Both texts show the same percentage: the first as it stands, the second inside a localized
    // sentence.
    const std::string text = XUI_Utility::ToPercent(percent, 0);
    if (XUI_Text* desc = Desc.Get()) desc->SetText(text);
    if (XUI_Text* desc2 = Desc2.Get()) desc2->SetText(engine::Format(G::R("额外提升{0}伤害"), text));
}

void UIBuffBigIconBind::OnCreate() {
    HOTFIX(UIBuffBigIconBind, OnCreate);
    // The colour is read before Refresh can change it, so that a card shown without a pool row can
    // return to it.
    if (XUI_Text* name = Name.Get()) DefaultNameColor = name->GetColor();
}

void UIBuffBigIconBind::Init(int32_t index) {
    HOTFIX(UIBuffBigIconBind, Init, index);
    Index = index;
    // The handler reads the stored action at click time, so Refresh can replace the action without
    // touching the button.
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener(this, &UIBuffBigIconBind::BtnClick);
}

void UIBuffBigIconBind::BtnClick() {
    HOTFIX(UIBuffBigIconBind, BtnClick);
    if (_onClick) _onClick(Index, _buffId);
}

void UIBuffBigIconBind::Refresh(int32_t buffId, ClickAction onClick, bool singleLine, int32_t missionId, bool isDouble,
                                RougeLikePoolDeploy* poolDeploy) {
    HOTFIX(UIBuffBigIconBind, Refresh, buffId, onClick, singleLine, missionId, isDouble, poolDeploy);
    _buffId = buffId;
    _onClick = std::move(onClick);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!row) {
        engine::Log::Error(engine::Format("UIBuffBigIconBind: buff {0} has no row", buffId));
        return;
    }
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::IconBuff, row->Icon, false);

    // Both lines must exist before RefreshOrnaments runs, since it uses them without a check. It
    // also has to come before IsRecommend, which looks at whether the lines are active.
    const bool lineShown = Ornament1 && Ornament2 && RefreshOrnaments(buffId);
    if (Container2) XUI_Utility::SetActive(Container2.Get(), lineShown);

    if (XUI_Text* name = Name.Get()) {
        name->SetText(row->name);
        // A pool row decides the colour: gold for rarity 3, white otherwise. Without one, a card
        // that has no stars returns to its own colour, and a card with stars keeps the present
        // one.
        if (poolDeploy) {
            name->SetColor(poolDeploy->rarity == 3 ? Gold : engine::Color::White);
        } else if (!Stars) {
            name->SetColor(DefaultNameColor);
        }
    }

    Creature* hero = GamePlayer::ActiveCharacter();
    // The description is for the layer count after taking the buff: 1 if it is not held, 3 if two
    // layers are held, and one more for a double offer, so 4 in that last case.
    int32_t layers = 1;
    if (hero) {
        if (Buff* held = hero->BuffMgr()->GetBuffById(buffId)) layers = held->LayerCount + 1;
    }
    if (isDouble) ++layers;
    if (XUI_Text* desc = Desc.Get()) {
        std::string text = row->GetDesc(layers, true);
        if (singleLine) {
            // The search goes on from the erased position, not the one after it, so line breaks in
            // a row are all removed.
            for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.erase(at, 1);
        }
        desc->SetText(text);
    }

    if (XUI_Text* master = MasterName.Get()) {
        // Without a pool row the family name shown is that of family 1.
        const int32_t family = poolDeploy ? poolDeploy->masterId : 1;
        if (const BuffMasterDeploy* m = BuffMasterDeploy::GetDeploy(family)) master->SetText(m->name);
        // The parent is switched, not the text alone, so whatever surrounds the name disappears
        // with it in mission 1.
        if (engine::Transform* parent = master->GetTransform()->Parent())
            XUI_Utility::SetActive(parent->GetGameObject(), missionId != 1);
    }

    if (XUI_Image* mark = RecommendIcon.Get()) {
        if (IsRecommend(buffId)) {
            XUI_Utility::SetActive(mark->GetGameObject(), true);
            GlidexUtility::DoScaleAni(mark->GetGameObject());
        } else {
            XUI_Utility::SetActive(mark->GetGameObject(), false);
        }
    }

    if (poolDeploy) {
        const int32_t rarity = poolDeploy->rarity;
        if (UIBuffStarBind* stars = Stars.Get()) {
            stars->SetStars(rarity);
            XUI_Utility::SetActive(GoldenGlowEffect.Get(), rarity == 3);
        }
        if (XUI_Image* frame = IconFrame.Get()) {
            const char* sprite = rarity == 3 ? "high_level_buff_frame" : rarity == 2 ? "middle_level_buff_frame" : "";
            XUI_Utility::SetSprite(frame, EImagePath::BattleBuff, sprite, false);
        }
        if (XUI_Image* bg = MasterBg.Get()) {
            const char* sprite = rarity == 3   ? "high_buff_panel_bg"
                                 : rarity == 2 ? "middle_buff_panel_bg"
                                 : rarity == 1 ? "low_buff_panel_bg"
                                               : "";
            XUI_Utility::SetSprite(bg, EImagePath::BattleBuff, sprite, false);
        }
    }
}

bool UIBuffBigIconBind::RefreshOrnaments(int32_t buffId) {
    HOTFIX(UIBuffBigIconBind, RefreshOrnaments, buffId);
    // The equipment is reached through Character, so any other kind of creature, or no hero at
    // all, ends here with no line shown.
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return false;
    bool shown = false;
    // Each slot is tied to its own line on the card. The caller has made sure that neither line is
    // null.
    const std::pair<EEquipSlot, UIBuffOrnamentIconBind*> lines[] = {{EEquipSlot::Ornaments1, Ornament1.Get()},
                                                                    {EEquipSlot::Ornaments2, Ornament2.Get()}};
    for (const auto& [slot, line] : lines) {
        // This stays null when the hero has no equipment data, the slot is empty or it holds
        // something other than an ornament; all three hide the line.
        const OrnamentsData* ornament = nullptr;
        if (hero->EquipsData) {
            auto it = hero->EquipsData->LoadedEquips.find(slot);
            if (it != hero->EquipsData->LoadedEquips.end())
                ornament = dynamic_cast<const OrnamentsData*>(it->second.get());
        }
        float value = 0;
        if (ornament) {
            auto found = ornament->BuffData.find(buffId);
            if (found != ornament->BuffData.end()) value = found->second;
        }
        if (ornament && value > 0) {
            line->Refresh(ornament->ItemId, value);
            XUI_Utility::SetActive(line->GetGameObject(), true);
            shown = true;
        } else {
            // Hiding is explicit because the card is reused: the line may still be on from the
            // buff shown before.
            XUI_Utility::SetActive(line->GetGameObject(), false);
        }
    }
    return shown;
}

bool UIBuffBigIconBind::IsRecommend(int32_t buffId) const {
    HOTFIX(UIBuffBigIconBind, IsRecommend, buffId);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return false;
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!row || row->MasterId < 1) return false;
    // A visible ornament line is enough to recommend the card, whatever families the hero's buffs
    // belong to.
    for (UIBuffOrnamentIconBind* line : {Ornament1.Get(), Ornament2.Get()}) {
        if (line && line->GetGameObject()->ActiveInHierarchy()) return true;
    }
    // Family counts in the order the families first occur among the hero's buffs.
    std::vector<std::pair<int32_t, int32_t>> families;
    // Each entry in the list counts once for its family, however many layers it has. Buffs without
    // a row or a family are passed over.
    for (Buff* buff : hero->BuffMgr()->BuffList) {
        if (!buff || !buff->Deploy || buff->Deploy->MasterId < 1) continue;
        auto it = std::find_if(families.begin(), families.end(),
                               [&](const auto& f) { return f.first == buff->Deploy->MasterId; });
        if (it == families.end()) {
            families.push_back({buff->Deploy->MasterId, 1});
        } else {
            ++it->second;
        }
    }
    // A tie met on the way ends the walk: no card is marked.
    int32_t bestCount = 0, bestFamily = 0;
    // The order matters. Counts of 2, 2, 3 stop at the second family and mark nothing, while 3, 2,
    // 2 keep the first as best, since a tie counts only against the best so far.
    for (const auto& [family, count] : families) {
        if (count > bestCount) {
            bestCount = count;
            bestFamily = family;
        } else if (count == bestCount) {
            return false;
        }
    }
    // The best family is still 0 when the hero has no buff with a family, and then no card is
    // marked.
    return bestFamily != 0 && row->MasterId == bestFamily;
}

int32_t UIBuffBigIconBind::CountMarked(const std::vector<engine::Ref<UIBuffBigIconBind>>& cards) {
    HOTFIX_STATIC(UIBuffBigIconBind, CountMarked, cards);
    int32_t count = 0;
    // Empty references in the row count as unmarked.
    for (const auto& card : cards) count += card && card->IsMarked() ? 1 : 0;
    return count;
}

bool UIBuffBigIconBind::ToggleMark(const std::vector<engine::Ref<UIBuffBigIconBind>>& cards, int32_t index,
                                   int32_t maxSelected) {
    HOTFIX_STATIC(UIBuffBigIconBind, ToggleMark, cards, index, maxSelected);
    if (index < 0 || index >= static_cast<int32_t>(cards.size())) return false;
    UIBuffBigIconBind* card = cards[index].Get();
    const bool marked = card && card->IsMarked();
    // The limit blocks only new marks. With a limit of 2 and two cards marked, a tap on a third is
    // refused, but a tap on a marked one still clears it.
    if (CountMarked(cards) >= maxSelected && !marked) return false;
    if (card) card->SetMarked(!marked);
    return true;
}
