#pragma once
// The stored equipment data, as far as the start-up code and the combat power use it.
// In memory until the progress subsystem lands: setting the data counts a store; the
// attribute total is settable.

#include <cstdint>

#include "game/combat/creatures/CreatureAttrMgr.h"

class EquipData {
public:
};

class EquipDataMgr {
public:
    static EquipData& Data() { return data_; }
    // Stores the data at once.
    static void SetData(const EquipData& data) {
        data_ = data;
        ++DataWrites;
    }
    static inline int32_t DataWrites = 0;
    // The id of the equipped gun; -1 until the equipment records land.
    static int32_t GetEquipGunId() { return -1; }

    // The equipment's total attack, hp and reduction with the items' extra percentages.
    static AttrData GetAttrData() { return Attr; }
    static inline AttrData Attr;

private:
    static inline EquipData data_;
};
