#pragma once
// The purchase service, as far as the start screen starts it: the product lists'
// registration counted until the platform subsystem builds it.

class RechargeMgr {
public:
    static void InitSdk() { ++InitSdkCount; }
    static inline int InitSdkCount = 0;
};
