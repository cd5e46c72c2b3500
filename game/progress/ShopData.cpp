/*
 * Turns the shop record and its offers into JSON and back for the profile. Write sets the stored
 * layout, and FromJson reads the same member names, so the two change together. Members the reader
 * does not know are kept in unknownMembers and written back, so a load followed by a save does not
 * lose them.
 */
#include "game/progress/ShopData.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

namespace {

// JSON object keys are text, so shop ids are parsed back here. The whole text must be used: "12"
// gives 12, while "12a", an empty key or a number too big for 32 bits throws.
int32_t ShopKey(const std::string& text) {
    int32_t key = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, key);
    if (ec != std::errc() || at != end) throw std::runtime_error("a shop id is not a whole number: " + text);
    return key;
}

}  // namespace

Json ShopItemData::ToJson() const {
    HOTFIX(ShopItemData, ToJson);
    return jsonfields::Tree(*this);
}

void ShopItemData::Write(jsonfields::Writer& w) const {
    HOTFIX(ShopItemData, Write, w);
    // EType is stored as its number, so renumbering EShopType would change the meaning of offers
    // already saved.
    w.BeginObject().Key("EType").Value(static_cast<int32_t>(EType)).Key("GiveId").Value(GiveId);
    w.Key("GiveCT").Value(GiveCT).Key("NeedId").Value(NeedId).Key("NeedCT").Value(NeedCT);
    w.Key("Soldout").Value(Soldout).Key("CanAd").Value(CanAd).Key("RechargeId").Value(RechargeId);
    w.EndObject();
}

ShopItemData ShopItemData::FromJson(const Json& j) {
    HOTFIX_STATIC(ShopItemData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a shop entry is not an object");
    ShopItemData d;
    jsonfields::Get(j, "EType", d.EType);
    jsonfields::Get(j, "GiveId", d.GiveId);
    jsonfields::Get(j, "GiveCT", d.GiveCT);
    jsonfields::Get(j, "NeedId", d.NeedId);
    jsonfields::Get(j, "NeedCT", d.NeedCT);
    jsonfields::Get(j, "Soldout", d.Soldout);
    jsonfields::Get(j, "CanAd", d.CanAd);
    jsonfields::Get(j, "RechargeId", d.RechargeId);
    return d;
}

Json ShopData::ToJson() const {
    HOTFIX(ShopData, ToJson);
    return jsonfields::Tree(*this);
}

void ShopData::Write(jsonfields::Writer& w) const {
    HOTFIX(ShopData, Write, w);
    w.BeginObject().Key("Items").BeginObject();
    for (const auto& [shopId, list] : Items) {
        w.Key(shopId).BeginArray();
        for (const auto& e : list) {
            // A null pointer becomes a JSON null to keep the array well formed; FromJson drops it,
            // so the list is shorter after a reload.
            if (e) e->Write(w);
            else w.Null();
        }
        w.EndArray();
    }
    w.EndObject().Key("RTime").BeginObject();
    for (const auto& [shopId, t] : RTime) w.Key(shopId).Value(t);
    w.EndObject().Key("DiamondAdCT").Value(DiamondAdCT);
    w.Members(unknownMembers);
    w.EndObject();
}

ShopData ShopData::FromJson(const Json& j) {
    HOTFIX_STATIC(ShopData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("ShopData is not an object");
    ShopData d;
    if (auto it = j.find("Items"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("Items is not an object");
        for (auto s = it->begin(); s != it->end(); ++s) {
            if (!s->is_array()) throw std::runtime_error("a shop's offers are not a list");
            ShopItemList list;
            // Skipping nulls means loaded lists hold no null pointers, which the loop in
            // GetShopItems relies on when it reads EType unchecked.
            for (const Json& e : *s)
                if (!e.is_null()) list.push_back(std::make_shared<ShopItemData>(ShopItemData::FromJson(e)));
            d.Items[ShopKey(s.key())] = std::move(list);
        }
    }
    if (auto it = j.find("RTime"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("RTime is not an object");
        for (auto s = it->begin(); s != it->end(); ++s) {
            int32_t t = 0;
            // Get reads a named member, so the bare value is wrapped in a one-member object first.
            jsonfields::Get(Json{{"t", *s}}, "t", t);
            d.RTime[ShopKey(s.key())] = t;
        }
    }
    jsonfields::Get(j, "DiamondAdCT", d.DiamondAdCT);
    // A newly added field must be named in this list too, or it would also count as unknown.
    d.unknownMembers = jsonfields::Unknown(j, {"Items", "RTime", "DiamondAdCT"});
    return d;
}
