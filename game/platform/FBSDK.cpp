/*
 * Starts the social SDK and records the app's activation, at once if the SDK is already
 * initialised, else from InitCallback after success.
 */
#include "game/platform/FBSDK.h"

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeScaleManager.h"

void FBSDK::Init() {
    HOTFIX_STATIC(FBSDK, Init);
    engine::ISocial& sdk = engine::Platform::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init(&FBSDK::InitCallback, &FBSDK::OnHideCorvex);
}

void FBSDK::InitCallback(bool initialized) {
    HOTFIX_STATIC(FBSDK, InitCallback, initialized);
    if (initialized) {
        engine::Platform::Social().ActivateApp();
    } else {
        Dbg::Log("Failed to Initialize the Facebook SDK");
    }
}

void FBSDK::OnHideCorvex(bool isGameShown) {
    HOTFIX_STATIC(FBSDK, OnHideCorvex, isGameShown);
    // The factor is 0 while the game is covered and 1 once it is shown again.
    TimeScaleManager::SetTimeScaleForOffline(isGameShown ? 1.0f : 0.0f);
}
