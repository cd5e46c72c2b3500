/*
 * Binds the columns of the lucky-event and lucky-ad tables to their record fields, one
 * registration per record type. The string is the column name and the member pointer decides the
 * type a cell is read into, so a renamed column or a changed field type must be matched in the
 * table data. Each record with columns of its own registers id first, as the key. Apart from one
 * small test on the trial-weapon record, there is no logic here; drawing and weighing are left to
 * the users of the records.
 */
#include "game/config/LuckyEventDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"

ENGINE_REGISTER(LuckyEventPoolDeploy) {
    r.Field("id", &LuckyEventPoolDeploy::id);
    // The JSON mark makes this cell be read as JSON: [[101, 30], [102, 70]] gives two rows of two
    // numbers.
    r.Field("event_pool", &LuckyEventPoolDeploy::event_pool).JsonObjectField();
    r.Field("rate", &LuckyEventPoolDeploy::rate);
    r.Field("condition_hp", &LuckyEventPoolDeploy::condition_hp);
    r.Field("event_id", &LuckyEventPoolDeploy::event_id);
}

ENGINE_REGISTER(LuckyEventDeploy) {
    r.Field("id", &LuckyEventDeploy::id);
    r.Field("event_des", &LuckyEventDeploy::event_des);
    r.Field("imagePath_0", &LuckyEventDeploy::imagePath_0);
    // The a and b columns below describe the two choices in parallel, so a column added for one
    // choice usually needs its twin.
    r.Field("icon", &LuckyEventDeploy::icon);
    // Holds an EEventType number: 4 in the cell means LoseHp, and 0 is Nothing.
    r.Field("btn_a", &LuckyEventDeploy::btn_a);
    r.Field("imagePath_a", &LuckyEventDeploy::imagePath_a);
    r.Field("head_a", &LuckyEventDeploy::head_a);
    r.Field("btn_a_name", &LuckyEventDeploy::btn_a_name);
    r.Field("select_btn_a_des", &LuckyEventDeploy::select_btn_a_des);
    r.Field("btn_b", &LuckyEventDeploy::btn_b);
    r.Field("imagePath_b", &LuckyEventDeploy::imagePath_b);
    r.Field("head_b", &LuckyEventDeploy::head_b);
    r.Field("btn_b_name", &LuckyEventDeploy::btn_b_name);
    r.Field("select_btn_b_des", &LuckyEventDeploy::select_btn_b_des);
    r.Field("specific_buff_a", &LuckyEventDeploy::specific_buff_a);
    r.Field("specific_buff_b", &LuckyEventDeploy::specific_buff_b);
}

ENGINE_REGISTER(LuckyEventBuffDeploy) {
    r.Field("id", &LuckyEventBuffDeploy::id);
    r.Field("BuffId", &LuckyEventBuffDeploy::BuffId);
    // A whole number here, while the angel and devil buff records keep Prob as a float.
    r.Field("Prob", &LuckyEventBuffDeploy::Prob);
    r.Field("room_type", &LuckyEventBuffDeploy::room_type);
}

ENGINE_REGISTER(LuckyEventAttributeDeploy) {
    r.Field("id", &LuckyEventAttributeDeploy::id);
    r.Field("event_type", &LuckyEventAttributeDeploy::event_type);
    r.Field("value", &LuckyEventAttributeDeploy::value);
    r.Field("prob", &LuckyEventAttributeDeploy::prob);
}

ENGINE_REGISTER(LuckyAngelBuffDeploy) {
    r.Field("id", &LuckyAngelBuffDeploy::id);
    r.Field("BuffId", &LuckyAngelBuffDeploy::BuffId);
    r.Field("Prob", &LuckyAngelBuffDeploy::Prob);
    r.Field("Prob_2_10", &LuckyAngelBuffDeploy::Prob_2_10);
}

ENGINE_REGISTER(LuckyAngelCureDeploy) {
    r.Field("id", &LuckyAngelCureDeploy::id);
    r.Field("Name", &LuckyAngelCureDeploy::Name);
    r.Field("Percent", &LuckyAngelCureDeploy::Percent);
    r.Field("Icon", &LuckyAngelCureDeploy::Icon);
    r.Field("Desc", &LuckyAngelCureDeploy::Desc);
}

ENGINE_REGISTER(LuckyDevilBuffDeploy) {
    r.Field("id", &LuckyDevilBuffDeploy::id);
    r.Field("BuffId", &LuckyDevilBuffDeploy::BuffId);
    r.Field("Prob", &LuckyDevilBuffDeploy::Prob);
}

ENGINE_REGISTER(LuckyDevilExtraBuffDeploy) {
    r.Field("id", &LuckyDevilExtraBuffDeploy::id);
    // Unlike the other devil buff record, this one has no Prob, so its rows carry no chance of
    // their own.
    r.Field("BuffId", &LuckyDevilExtraBuffDeploy::BuffId);
}

ENGINE_REGISTER(LuckyDevilLostHpDeploy) {
    r.Field("id", &LuckyDevilLostHpDeploy::id);
    r.Field("LostHp", &LuckyDevilLostHpDeploy::LostHp);
}

ENGINE_REGISTER(LuckyZhuanPanDeploy) {
    r.Field("id", &LuckyZhuanPanDeploy::id);
    r.Field("Name", &LuckyZhuanPanDeploy::Name);
    // The kinds start at 1, so a record whose Key was not filled holds 0, which matches none of
    // them.
    r.Field("Key", &LuckyZhuanPanDeploy::Key);
    r.Field("Value", &LuckyZhuanPanDeploy::Value);
    r.Field("Icon", &LuckyZhuanPanDeploy::Icon);
    r.Field("IsBig", &LuckyZhuanPanDeploy::IsBig);
}

// Adds no columns: the fields are those of LuckyZhuanPanDeploy. The separate type lets the endless
// wheel have its own table with the same layout, and a column added to the base applies to both.
ENGINE_REGISTER(LuckyZhuanPanEndlessDeploy) {}

ENGINE_REGISTER(LuckyTryWeaponDeploy) {
    r.Field("id", &LuckyTryWeaponDeploy::id);
    r.Field("Mission", &LuckyTryWeaponDeploy::Mission);
    // A list of number lists, like event_pool, but registered without the JSON mark; SkillId below
    // is the same.
    r.Field("GunItemId", &LuckyTryWeaponDeploy::GunItemId);
    r.Field("ShowCount", &LuckyTryWeaponDeploy::ShowCount);
    r.Field("Desc", &LuckyTryWeaponDeploy::Desc);
    r.Field("Ad", &LuckyTryWeaponDeploy::Ad);
}

ENGINE_REGISTER(LuckyTrySkillDeploy) {
    r.Field("id", &LuckyTrySkillDeploy::id);
    r.Field("Mission", &LuckyTrySkillDeploy::Mission);
    r.Field("SkillId", &LuckyTrySkillDeploy::SkillId);
    r.Field("ShowCount", &LuckyTrySkillDeploy::ShowCount);
    r.Field("Desc", &LuckyTrySkillDeploy::Desc);
}

ENGINE_REGISTER(LuckyAdDeploy) {
    r.Field("id", &LuckyAdDeploy::id);
    r.Field("wave", &LuckyAdDeploy::wave);
    // ListColumn marks the cell as a list for the table reader; the other list fields here are
    // registered without it.
    r.Field("no_show_wave", &LuckyAdDeploy::no_show_wave).FieldAttribute(TableDatabase::ListColumn);
}

ENGINE_REGISTER(LuckyAdRewardDeploy) {
    r.Field("id", &LuckyAdRewardDeploy::id);
    r.Field("item_id", &LuckyAdRewardDeploy::item_id);
    r.Field("count", &LuckyAdRewardDeploy::count);
    r.Field("prob", &LuckyAdRewardDeploy::prob);
    // Numbered by ELuckyReward, where 1 is Debris; the type column of LuckyAdProbDeploy uses
    // ELuckyAd, where 1 is RecoverHp and 2 is Debris.
    r.Field("type", &LuckyAdRewardDeploy::type);
}

ENGINE_REGISTER(LuckyAdHpDeploy) {
    r.Field("id", &LuckyAdHpDeploy::id);
    r.Field("percent", &LuckyAdHpDeploy::percent);
    r.Field("prob", &LuckyAdHpDeploy::prob);
}

ENGINE_REGISTER(LuckyAdProbDeploy) {
    r.Field("id", &LuckyAdProbDeploy::id);
    r.Field("type", &LuckyAdProbDeploy::type);
    r.Field("condition", &LuckyAdProbDeploy::condition);
    r.Field("prob", &LuckyAdProbDeploy::prob);
}

ENGINE_REGISTER(LuckyAdHpEventDeploy) {
    r.Field("id", &LuckyAdHpEventDeploy::id);
    r.Field("icon", &LuckyAdHpEventDeploy::icon);
    r.Field("title", &LuckyAdHpEventDeploy::title);
    r.Field("desc", &LuckyAdHpEventDeploy::desc);
    // Strings here, whereas btn_a and btn_b of LuckyEventDeploy are event types.
    r.Field("btn_a", &LuckyAdHpEventDeploy::btn_a);
    r.Field("btn_b", &LuckyAdHpEventDeploy::btn_b);
}

// Ad is a number rather than a flag, and only exactly 1 asks for an ad; the default 0 and a value
// such as 2 both give false.
bool LuckyTryWeaponDeploy::NeedWatchAd() const {
    HOTFIX(LuckyTryWeaponDeploy, NeedWatchAd);
    return Ad == 1;
}
