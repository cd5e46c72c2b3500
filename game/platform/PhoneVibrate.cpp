/*
 * Sends haptic requests to the platform by two routes. The static Vibrate checks the player's
 * shake setting first, while the Trigger methods that play a pattern call Play directly and skip
 * that check. The object behind Inst holds no data, so both routes differ only in that check.
 */
#include "game/platform/PhoneVibrate.h"

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/storage/XGameSetting.h"

namespace {

// The cast goes by number, so HapticTypes and engine::HapticPattern must keep equal values:
// LightImpact is sent as pattern 4.
void Play(HapticTypes type) { engine::Platform::Haptics().Play(static_cast<engine::HapticPattern>(type)); }

}  // namespace

void PhoneVibrate::Vibrate(HapticTypes type) {
    HOTFIX_STATIC(PhoneVibrate, Vibrate, type);
    // The setting is read on each call, so a change takes effect with the next vibration.
    if (XGameSetting::XShake()) Play(type);
}

PhoneVibrate& PhoneVibrate::Inst() {
    HOTFIX_STATIC(PhoneVibrate, Inst);
    static PhoneVibrate inst;
    return inst;
}

void PhoneVibrate::TriggerSelection() {
    HOTFIX(PhoneVibrate, TriggerSelection);
    Play(HapticTypes::Selection);
}
void PhoneVibrate::TriggerSuccess() {
    HOTFIX(PhoneVibrate, TriggerSuccess);
    Play(HapticTypes::Success);
}
void PhoneVibrate::TriggerWarning() {
    HOTFIX(PhoneVibrate, TriggerWarning);
    Play(HapticTypes::Warning);
}
void PhoneVibrate::TriggerFailure() {
    HOTFIX(PhoneVibrate, TriggerFailure);
    Play(HapticTypes::Failure);
}
void PhoneVibrate::TriggerLightImpact() {
    HOTFIX(PhoneVibrate, TriggerLightImpact);
    Play(HapticTypes::LightImpact);
}
void PhoneVibrate::TriggerMediumImpact() {
    HOTFIX(PhoneVibrate, TriggerMediumImpact);
    Play(HapticTypes::MediumImpact);
}
void PhoneVibrate::TriggerHeavyImpact() {
    HOTFIX(PhoneVibrate, TriggerHeavyImpact);
    Play(HapticTypes::HeavyImpact);
}
void PhoneVibrate::TriggerVibrate() {
    HOTFIX(PhoneVibrate, TriggerVibrate);
    // Uses the platform's plain vibration, which takes no pattern.
    engine::Platform::Haptics().Vibrate();
}
void PhoneVibrate::TriggerDefault() { HOTFIX(PhoneVibrate, TriggerDefault); }
void PhoneVibrate::DoTTLogin() { HOTFIX(PhoneVibrate, DoTTLogin); }

void PhoneVibrate::CopyToClipboard(const std::string& text) {
    HOTFIX(PhoneVibrate, CopyToClipboard, text);
    // The method is found by its name in the activity, so this text must match the app layer's.
    engine::Platform::Activity().Call("CopyTextToClipboard", {text});
}
