#pragma once
// The mission's lucky ad offers. Header only until the modes subsystem builds them: it
// never has an offer.

class LuckyAdMgr {
public:
    bool HasOffer() const { return false; }
};
