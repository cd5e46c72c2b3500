#pragma once
// The heroes' data, as far as the scene flow uses it. Header only; the inventory
// subsystem builds it.

class HeroDataMgr {
public:
    static void Init() {}
};
