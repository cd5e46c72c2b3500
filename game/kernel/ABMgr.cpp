/*
 * Splits devices into test groups by the remainder of GameWorld::CRC32, so a group holds as long
 * as that hash does. The divisors 6, 12 and 24 each double the last, so the three splits do not
 * depend on one another: hash 20 gives II (20 % 6 = 2), b (20 % 12 = 8) and N (20 % 24 = 20).
 */
#include "game/kernel/ABMgr.h"

#include <string>

#include "engine/core/Guid.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/platform/ApplicationUtility.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/LocalStorage.h"

ABTest_AB ABMgr::GetAB() {
    HOTFIX_STATIC(ABMgr, GetAB);
    return ABTest_AB::B;
}

ABTest_III ABMgr::GetIII() {
    HOTFIX_STATIC(ABMgr, GetIII);
    const uint64_t m = GameWorld::CRC32 % 6;
    if (m < 2) return ABTest_III::I;
    if (m < 4) return ABTest_III::II;
    return ABTest_III::III;
}

ABTest_ab ABMgr::Get_ab() {
    HOTFIX_STATIC(ABMgr, Get_ab);
    return GameWorld::CRC32 % 12 >= 6 ? ABTest_ab::b : ABTest_ab::a;
}

ABTest_MN ABMgr::Get_MN() {
    HOTFIX_STATIC(ABMgr, Get_MN);
    return GameWorld::CRC32 % 24 >= 12 ? ABTest_MN::N : ABTest_MN::M;
}

bool ABMgr::DebugSwitchAB() {
    HOTFIX_STATIC(ABMgr, DebugSwitchAB);
    if (!Dbg::isDebugBuild) {
        Dbg::LogWarning("ABMgr.DebugSwitchAB is a development feature; ignored");
        return false;
    }
    const uint64_t bit = GameWorld::CRC32 & 1u;
    for (int i = 0; i < 100; ++i) {
        LocalStorage::Write("device_id", engine::NewGuidText());
        const uint64_t hash = CRC32Utility::GetCRC32Str(ApplicationUtility::GetDeviceId());
        if ((hash & 1u) != bit) {
            // Assigned only once the low bit differs, so after 100 failed draws the groups still
            // follow the old hash.
            GameWorld::CRC32 = hash;
            return true;
        }
    }
    return false;
}
