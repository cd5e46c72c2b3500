/*
 * Turns the equipment record into JSON text and back. ToJson walks the maps and the bag, handing
 * each entry to SlotJson and its piece to PieceJson; FromJson mirrors that path through SlotFrom
 * and PieceFrom. The reading helpers throw on a value of the wrong kind, and FromJson catches
 * this, so a caller gets a whole record or none. A member name is spelled once on the writing side
 * and once on the reading side, and the two must stay equal or the value is lost on the next load.
 */
#include "game/progress/EquipsSourceData.h"

#include <charconv>
#include <stdexcept>

#include "engine/script/Hotfix.h"
#include "game/storage/JsonFields.h"

namespace {

using jsonfields::Json;

// Parses a decimal object key into T, an int32_t or an enum. The whole text must be used up: "12"
// gives 12, while "", "12a" and "1.5" throw. Reading into 64 bits first lets 3000000000 be refused
// by the range test instead of being cut to a wrong 32-bit number.
template <class T>
T KeyOf(const std::string& text) {
    int64_t key = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, key);
    if (ec != std::errc() || at != end || key < INT32_MIN || key > INT32_MAX)
        throw std::runtime_error("a map key is not a whole number: " + text);
    return static_cast<T>(key);
}

// Finds a member of any kind and treats an absent one and a null one alike through present. The
// result is a reference, so the missing case needs a static null that outlives the call. Callers
// test present before they look at the value.
const Json& ObjectOrNull(const Json& j, const char* name, bool& present) {
    static const Json null;
    auto it = j.find(name);
    present = it != j.end() && !it->is_null();
    if (!present) return null;
    return *it;
}

// Reads an array of 32-bit integers; what names the member in the error text. One bad element
// rejects the whole list, and an empty array gives an empty list.
std::vector<int32_t> IntList(const Json& j, const char* what) {
    if (!j.is_array()) throw std::runtime_error(std::string(what) + " is not an array");
    std::vector<int32_t> out;
    for (const Json& v : j) {
        if (!v.is_number_integer()) throw std::runtime_error(std::string(what) + " holds a non-integer");
        const int64_t n = v.get<int64_t>();
        // Tested while still 64 bits wide, since the narrowing below would hide an overflow.
        if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error(std::string(what) + " is out of range");
        out.push_back(static_cast<int32_t>(n));
    }
    return out;
}

Json PieceJson(const ItemSourceData& d) {
    Json j = Json::object();
    j["Id"] = d.Id;
    j["Tid"] = d.Tid;
    j["ItemId"] = d.ItemId;
    j["Level"] = d.Level;
    j["BaseAtk"] = d.BaseAtk;
    j["BaseHp"] = d.BaseHp;
    j["BaseReduceDamage"] = d.BaseReduceDamage;
    j["RandomWords"] = d.RandomWords;
    j["SkinId"] = d.SkinId;
    // An initialiser list made up only of pairs that start with a string becomes a JSON object,
    // not an array. A piece that is no grenade gets an explicit null.
    if (const auto& g = d.GrenadesSourceData)
        j["GrenadesSourceData"] = Json{
            {"DelayTime", g->DelayTime}, {"DamageFactor", g->DamageFactor}, {"GrenadesRange", g->GrenadesRange}};
    else j["GrenadesSourceData"] = nullptr;
    if (const auto& o = d.OrnamentSourceData) {
        Json oj = Json{{"BaseExtraAtk", o->BaseExtraAtk},
                       {"BaseExtraHp", o->BaseExtraHp},
                       {"BaseExtraReduceDmg", o->BaseExtraReduceDmg}};
        // An absent buff map is written as null and an empty one as {}, and PieceFrom keeps the
        // two apart.
        if (o->BuffData) {
            Json buffs = Json::object();
            for (const auto& [id, v] : *o->BuffData) buffs[std::to_string(id)] = v;
            oj["BuffData"] = buffs;
        } else {
            oj["BuffData"] = nullptr;
        }
        j["OrnamentSourceData"] = oj;
    } else {
        j["OrnamentSourceData"] = nullptr;
    }
    return j;
}

// Rebuilds one piece, with null giving no piece. The grenade and ornament parts are created only
// when their member is present, so a null pointer still tells that the piece has no such part.
std::shared_ptr<ItemSourceData> PieceFrom(const Json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) throw std::runtime_error("a piece is not an object");
    auto d = std::make_shared<ItemSourceData>();
    using jsonfields::Get;
    // The id is unsigned in the piece but read as signed, so that -1 can be refused here instead
    // of turning into a huge id.
    int64_t id = 0;
    Get(j, "Id", id);
    if (id < 0) throw std::runtime_error("a piece id is negative");
    d->Id = static_cast<uint64_t>(id);
    Get(j, "Tid", d->Tid);
    Get(j, "ItemId", d->ItemId);
    Get(j, "Level", d->Level);
    Get(j, "BaseAtk", d->BaseAtk);
    Get(j, "BaseHp", d->BaseHp);
    Get(j, "BaseReduceDamage", d->BaseReduceDamage);
    bool present = false;
    if (const Json& w = ObjectOrNull(j, "RandomWords", present); present) d->RandomWords = IntList(w, "RandomWords");
    Get(j, "SkinId", d->SkinId);
    if (const Json& g = ObjectOrNull(j, "GrenadesSourceData", present); present) {
        if (!g.is_object()) throw std::runtime_error("GrenadesSourceData is not an object");
        d->GrenadesSourceData = std::make_shared<GrenadesSourceData>();
        Get(g, "DelayTime", d->GrenadesSourceData->DelayTime);
        Get(g, "DamageFactor", d->GrenadesSourceData->DamageFactor);
        Get(g, "GrenadesRange", d->GrenadesSourceData->GrenadesRange);
    }
    if (const Json& o = ObjectOrNull(j, "OrnamentSourceData", present); present) {
        if (!o.is_object()) throw std::runtime_error("OrnamentSourceData is not an object");
        auto orn = std::make_shared<OrnamentSourceData>();
        Get(o, "BaseExtraAtk", orn->BaseExtraAtk);
        Get(o, "BaseExtraHp", orn->BaseExtraHp);
        Get(o, "BaseExtraReduceDmg", orn->BaseExtraReduceDmg);
        if (const Json& b = ObjectOrNull(o, "BuffData", present); present) {
            if (!b.is_object()) throw std::runtime_error("BuffData is not an object");
            // Created before the loop so that {} comes back as an empty map rather than as no map.
            orn->BuffData.emplace();
            for (auto it = b.begin(); it != b.end(); ++it) {
                if (!it->is_number()) throw std::runtime_error("a buff value is not a number");
                (*orn->BuffData)[KeyOf<int32_t>(it.key())] = it->get<float>();
            }
        }
        d->OrnamentSourceData = std::move(orn);
    }
    return d;
}

Json SlotJson(const SlotInfo& s) {
    return Json{{"Slot", static_cast<int32_t>(s.Slot)},
                {"ItemData", s.ItemData ? PieceJson(*s.ItemData) : Json(nullptr)}};
}

// Null gives no entry, and FromJson then skips it. An entry whose ItemData is missing or null is
// kept, with no piece in it.
std::shared_ptr<SlotInfo> SlotFrom(const Json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) throw std::runtime_error("a slot entry is not an object");
    auto s = std::make_shared<SlotInfo>();
    jsonfields::Get(j, "Slot", s->Slot);
    if (auto it = j.find("ItemData"); it != j.end()) s->ItemData = PieceFrom(*it);
    return s;
}

}  // namespace

std::string EquipsSourceData::ToJson() const {
    HOTFIX(EquipsSourceData, ToJson);
    Json j = Json::object();
    Json worn = Json::object();
    // An empty pointer is written as null under its slot number. FromJson drops such a slot, so
    // after a reload its key is gone from the map.
    for (const auto& [slot, s] : EquipData)
        worn[std::to_string(static_cast<int32_t>(slot))] = s ? SlotJson(*s) : Json(nullptr);
    j["EquipData"] = worn;
    Json bag = Json::array();
    for (const auto& s : BagEquipData) bag.push_back(s ? SlotJson(*s) : Json(nullptr));
    j["BagEquipData"] = bag;
    Json items = Json::object();
    for (const auto& [id, count] : BagItemData) items[std::to_string(id)] = count;
    j["BagItemData"] = items;
    j["ItemNewRead"] = ItemNewRead;
    Json skins = Json::object();
    for (const auto& [id, list] : SkinDic) skins[std::to_string(id)] = list;
    j["SkinDic"] = skins;
    return j.dump();
}

std::unique_ptr<EquipsSourceData> EquipsSourceData::FromJson(const std::string& text, std::string* error) {
    HOTFIX_STATIC(EquipsSourceData, FromJson, text, error);
    // Errors from the JSON library derive from std::exception just as runtime_error does, so one
    // handler covers broken text and wrong members. The half-filled record is freed on the way
    // out, and error may be null when the caller does not want the reason.
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        auto d = std::make_unique<EquipsSourceData>();
        bool present = false;
        if (const Json& worn = ObjectOrNull(j, "EquipData", present); present) {
            if (!worn.is_object()) throw std::runtime_error("EquipData is not an object");
            for (auto it = worn.begin(); it != worn.end(); ++it)
                if (auto s = SlotFrom(*it)) d->EquipData[KeyOf<EEquipSlot>(it.key())] = std::move(s);
        }
        if (const Json& bag = ObjectOrNull(j, "BagEquipData", present); present) {
            if (!bag.is_array()) throw std::runtime_error("BagEquipData is not an array");
            for (const Json& e : bag)
                if (auto s = SlotFrom(e)) d->BagEquipData.push_back(std::move(s));
        }
        if (const Json& items = ObjectOrNull(j, "BagItemData", present); present) {
            if (!items.is_object()) throw std::runtime_error("BagItemData is not an object");
            for (auto it = items.begin(); it != items.end(); ++it) {
                if (!it->is_number_integer()) throw std::runtime_error("a bag count is not a whole number");
                d->BagItemData[KeyOf<int32_t>(it.key())] = it->get<int64_t>();
            }
        }
        if (const Json& seen = ObjectOrNull(j, "ItemNewRead", present); present)
            d->ItemNewRead = IntList(seen, "ItemNewRead");
        if (const Json& skins = ObjectOrNull(j, "SkinDic", present); present) {
            if (!skins.is_object()) throw std::runtime_error("SkinDic is not an object");
            // A null skin list keeps its gun id with no skins, while a null count in BagItemData
            // is an error.
            for (auto it = skins.begin(); it != skins.end(); ++it)
                d->SkinDic[KeyOf<int32_t>(it.key())] = it->is_null() ? std::vector<int32_t>{} : IntList(*it, "SkinDic");
        }
        return d;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}
