/*
 * Creates affixes from their deploy entries and carries them through equip, update and unequip.
 * Load builds the object and its Params, Equip hands it a hero and item data, and the virtual On
 * hooks let each kind add its own behaviour. The base hooks also manage a body effect that arrives
 * through a callback, so it may come after the affix was unequipped or destroyed.
 */
#include "game/combat/affixes/BattleWord.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/kernel/Common.h"
#include "game/kernel/GameObjectTools.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER(BattleWord) {
    r.Abstract();
    r.Nested<BattleWord::Param>();
}
ENGINE_REGISTER(BattleWord::Param) {}

BattleWord::~BattleWord() {
    if (Effect* effect = _bodyEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
}

// Returns null for a missing entry, an unknown class name or a class outside this hierarchy; the
// last two are also logged.
std::unique_ptr<BattleWord> BattleWord::CreateWord(BattleWordDeploy* deploy) {
    HOTFIX_STATIC(BattleWord, CreateWord, deploy);
    if (!deploy) return nullptr;
    // The class comes from a downloadable table: only an affix class is ever made.
    const engine::TypeInfo* type = Common::GetType(deploy->WordClass);
    std::unique_ptr<BattleWord> word;
    if (type && type->IsA(BattleWord::StaticType())) word = Common::CreateInstance<BattleWord>(type);
    if (!word) {
        engine::Log::Error("Load BattleWord Error, Class is null, class:" + deploy->WordClass);
        return nullptr;
    }
    word->Params = deploy->GetExtraParam();
    word->InCache = false;
    return word;
}

std::unique_ptr<BattleWord> BattleWord::Load(BattleWordDeploy* deploy) {
    HOTFIX_STATIC(BattleWord, Load, deploy);
    std::unique_ptr<BattleWord> word = CreateWord(deploy);
    // OnEquip reads Deploy for the body effect, so a word taken straight from CreateWord shows
    // none.
    if (word) word->Deploy = deploy;
    return word;
}

void BattleWord::Equip(Character* chr, EquipedDataBase* equipData) {
    HOTFIX(BattleWord, Equip, chr, equipData);
    // Both fields must be set before OnEquip, whose overrides already use them.
    Master = chr;
    EquipData = equipData;
    OnEquip();
}

void BattleWord::UnEquip() {
    HOTFIX(BattleWord, UnEquip);
    // Runs while Master is still set, because overrides need the hero to take back buffs and
    // factors.
    OnUnEquip();
    // A body effect still loading now belongs to nobody.
    InCache = true;
    EquipData = nullptr;
    Master = nullptr;
}

void BattleWord::Update() {
    HOTFIX(BattleWord, Update);
    OnUpdate();
}

int32_t BattleWord::ItemIcon() const {
    HOTFIX(BattleWord, ItemIcon);
    return EquipData ? EquipData->ItemId : 0;
}

void BattleWord::OnUpdate() { HOTFIX(BattleWord, OnUpdate); }

void BattleWord::OnEquip() {
    HOTFIX(BattleWord, OnEquip);
    if (!Deploy || Deploy->BodyEffect.empty()) return;
    // The callback holds a raw this, so it tests this weak token before touching any member; the
    // order of that condition matters.
    std::weak_ptr<bool> alive = _alive;
    EffectFactory::CreateEffect(
        Deploy->BodyEffect,
        [this, alive](Effect* effect) {
            if (!effect) return;
            if (alive.expired() || InCache || !Master) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            _bodyEffect = effect;
            engine::Transform* center = Master->GetCommonSlot(CommonSlot::Center);
            GameObjectTools::Bind(center ? center : Master->TransForm(), effect->GetGameObject()->GetTransform(), true);
        },
        false, std::nullopt, false);
}

void BattleWord::OnUnEquip() {
    HOTFIX(BattleWord, OnUnEquip);
    if (Effect* effect = _bodyEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _bodyEffect = nullptr;
}
