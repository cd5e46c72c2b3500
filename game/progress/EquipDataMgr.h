#pragma once
// The equipment service: the player's equipment record (worn pieces, the bag, stackable
// counts, new marks, owned skins), the creation of every piece's record, bag and slot
// moves, the pieces' numbers and affix draws, and the look-ups the screens use.
//
//   std::shared_ptr<SlotInfo> s = EquipDataMgr::AutoGenEquipInBag(10001, 1);  // null on error
//   EquipDataMgr::AutoEquipFromBag(s);                                          // into its slot
//   AttrData worn = EquipDataMgr::GetAttrData();                                // for the hero
//
// The record is stored under "DATA_EQUIP_02" as JSON; every change marks it dirty and the
// save tick writes it at most once per second of game time; setting Data writes at once.
// Until a record is loaded or created every operation logs and does nothing. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/ItemDeploy.h"
#include "game/kernel/RelayInterval.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/EquipsSourceData.h"

// The three extra factors an ornament can draw.
enum class EOrnamentProp : int32_t { Hp = 0, Atk = 1, Reduce = 2 };

class EquipDataMgr {
public:
    static constexpr const char* Key = "DATA_EQUIP_02";

    // A piece's numbers at its level, made on request.
    class BaseEquipProp {
    public:
        int64_t Atk = 0;
        int64_t Hp = 0;
        int64_t ReduceDmg = 0;
        float AtkFactor = 0;
        float HpFactor = 0;
        float ReduceDmgFactor = 0;
        int32_t Level = 0;
        int32_t ItemId = 0;
    };

    // ---- The record and its storage ----
    static EquipsSourceData* Data() { return _data.get(); }
    // Replaces the record by a copy of data (the same object: kept) and writes it at once;
    // null leaves no record and writes nothing.
    static void SetData(const EquipsSourceData* data);
    static void LoadEquipSourceData();
    static void SaveEquipData() { _needSave = true; }
    static bool NeedSave() { return _needSave; }
    static void DoSaveData();
    static void Update();
    // A fresh record for a new player, with the starting gun in the bag (seen).
    static void CreateEmptyData(int32_t from);

    // ---- Pieces ----
    static uint64_t GetNewClientDataId();
    static std::shared_ptr<SlotInfo> AutoGenEquipInBag(int32_t dropItemId, int32_t level);
    static std::shared_ptr<ItemSourceData> CreateCommonEquipData(int32_t itemId, int32_t level);
    static std::shared_ptr<ItemSourceData> CreateGunData(int32_t itemId, int32_t level);
    static std::shared_ptr<ItemSourceData> CreateSkillData(int32_t itemId, int32_t level);
    static std::shared_ptr<ItemSourceData> CreateGrenadesData(int32_t itemId, int32_t level);
    static std::shared_ptr<ItemSourceData> CreateOrnament(int32_t itemId, int32_t level);
    static void DebugGetEquip(EItemType itemType, int32_t level);

    // ---- Bag and slots ----
    static void AddEquipToBag(std::shared_ptr<SlotInfo> s);
    static bool RemoveEquipFromBag(std::shared_ptr<SlotInfo> s);
    static void TakeOffEquip(std::shared_ptr<SlotInfo> s);
    static void Equip(const std::shared_ptr<ItemSourceData>& data, EEquipSlot slot);
    static void AutoEquipFromBag(std::shared_ptr<SlotInfo> s);
    static void EquipGunFromBag(std::shared_ptr<SlotInfo> s, EEquipSlot slot);
    static bool CheckSlotValid(int32_t itemId, EEquipSlot slot);
    static EEquipSlot GetEquipSlotByItemType(EItemType type);
    static EEquipSlot GetEquipSlotByInfo(const SlotInfo* s);
    static bool CheckSlotHasEquip(const SlotInfo* s);
    static ItemDeploy* GetDeploy(const SlotInfo* s);
    static EItemType GetItemType(const SlotInfo* s);

    // ---- Numbers, levels and affixes ----
    static int64_t GetAtkLevelAdd(int32_t itemId, int32_t level);
    static int64_t GetHpLevelAdd(int32_t itemId, int32_t level);
    static int64_t GetReduceDmgLevelAdd(int32_t itemId, int32_t level);
    static float GetExtraAtkLevelAdd(int32_t itemId, int32_t level);
    static float GetExtraHpLevelAdd(int32_t itemId, int32_t level);
    static float GetExtraReduceDamageLevelAdd(int32_t itemId, int32_t level);
    static BaseEquipProp GetBaseProp(const SlotInfo* s);
    // What the worn equipment adds to the hero: the better worn gun plus the other pieces,
    // raised by the ornaments' factors.
    static AttrData GetAttrData();
    static float RandomFloatValue(float min, float max);
    static float GetAvg(float min, float max);
    static int32_t RandomIntValue(int32_t min, int32_t max);
    // Up to count distinct words drawn by weight; null when the row has none to draw.
    static std::optional<std::vector<int32_t>> RandomWord(int32_t count, const ItemDeploy* itemDeploy);
    static bool AddLevel(const SlotInfo* s);
    // Whether some worn piece, or else some bag piece, can be levelled up now.
    static bool CheckLevelUpRedDot();

    static std::string AtkStr();
    static std::string HpStr();
    static std::string ReduceDmgStr();
    static std::string ExtraAtkStr();
    static std::string ExtraHpStr();
    static std::string ExtraReduceDmgStr();

    // ---- New marks, owned pieces, skins ----
    static bool CheckItemIsNew(int32_t itemId);
    static void RemoveItemIsNew(int32_t itemId);
    static bool CheckHasNew();
    static std::shared_ptr<SlotInfo> GetEquipByItemId(int32_t itemId);
    // The item in Weapon1; -1 when the slot is empty.
    static int32_t GetEquipGunId();
    static std::vector<EquipIconData> GetGunList(int32_t streetId);
    static bool CheckHaveSkin(int32_t itemId, int32_t skinId);
    static void ActiveEquipSkin(const SlotInfo* s, int32_t skinId);
    static bool ChangeSkin(std::shared_ptr<SlotInfo> s, int32_t skinId);
    static ItemDeploy* GetSkinDebrisDeploy(int32_t itemId, int32_t skinId);

    // The affix draw's scratch ranges: word id -> [low, high).
    static inline engine::OrderedMap<int32_t, std::pair<float, float>> RandomWordList;

    // No record, nothing dirty, a fresh interval and piece counter (tests: a new run).
    static void ResetForTesting();

private:
    static bool Missing(const char* operation);

    static inline std::unique_ptr<EquipsSourceData> _data;
    static inline bool _needSave = false;
    static inline RelayInterval SaveInterval{1.0f};
    static inline uint64_t _clientGunDataId = 1;
};
