#pragma once
// Short haptic patterns while the player has vibration on, and a clipboard copy
// through the app layer.
//
//   PhoneVibrate::Vibrate(HapticTypes::LightImpact);   // a shot of the hero's gun

#include <cstdint>
#include <string>

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class PhoneVibrate {
public:
    // Plays the pattern when the settings' shake switch is on; otherwise nothing.
    static void Vibrate(HapticTypes type);
    static PhoneVibrate& Inst();

    // Play their pattern whatever the setting says.
    void TriggerSelection();
    void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();
    void TriggerVibrate();
    void TriggerDefault();
    void DoTTLogin();
    void CopyToClipboard(const std::string& text);

    // Short forms of the two impacts that reloads play.
    static void HeavyImpact() { Vibrate(HapticTypes::HeavyImpact); }
    static void MediumImpact() { Vibrate(HapticTypes::MediumImpact); }
};
