#pragma once
// The social SDK: initialised at start-up, records the app's activation.

class FBSDK {
public:
    static void Init();
    static void InitCallback(bool initialized);
    // The SDK covers the game (false) or gives it back (true): the offline factor of
    // the time scale, so a pause, bullet time or the debug factor outlive it.
    static void OnHideCorvex(bool isGameShown);
};
