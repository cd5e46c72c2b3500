#pragma once
// Test groups of this device for balance and presentation variants, derived from the
// device hash (GameWorld::CRC32), so a device keeps its groups without storing them.
// The game's rules read GetAB, which is always B; the other groups are only shown.

#include <cstdint>

enum class ABTest_AB : int32_t { A = 0, B = 1 };
enum class ABTest_III : int32_t { I = 0, II = 1, III = 2 };
enum class ABTest_ab : int32_t { a = 0, b = 1 };
enum class ABTest_MN : int32_t { M = 0, N = 1 };

class ABMgr {
public:
    static ABTest_AB GetAB();
    // hash mod 6: 0-1 I, 2-3 II, 4-5 III.
    static ABTest_III GetIII();
    // b when hash mod 12 >= 6.
    static ABTest_ab Get_ab();
    // N when hash mod 24 >= 12.
    static ABTest_MN Get_MN();
    // Development builds only (it rewrites the stored "device_id", the account
    // identity): draws new device identifiers, up to 100, until the lowest bit of the
    // hash changes; then stores the new hash and gives true. False after 100 draws
    // (the last identifier stays stored) and, logged, outside development builds.
    static bool DebugSwitchAB();
};
