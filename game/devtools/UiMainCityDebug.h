#pragma once
// The cheat panel of the main city, as far as the currency bar opens it: the openings
// counted, until the developer tools build it.

class UiMainCityDebug {
public:
    static void Show() { ++ShowCount; }
    static inline int ShowCount = 0;
};
