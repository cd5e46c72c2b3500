#pragma once
// The feature locks, as far as the fights ask them. Header only and in memory until the
// lock record is built: the features listed in Unlocked are open, every other is locked.

#include <cstdint>
#include <set>

// The features a lock opens.
enum class ESystemType : int32_t {
    None = 0,
    Sign7Day = 12,
    FullAdShow = 17,
};

class LockDataMgr {
public:
    static bool CheckIsUnLocked(ESystemType type) { return Unlocked.count(type) > 0; }
    static inline std::set<ESystemType> Unlocked;
};
