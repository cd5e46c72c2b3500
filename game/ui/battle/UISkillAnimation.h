#pragma once
// The skill banner of the battle HUD, as far as the hero's skills use it. Header only and
// recording (the names shown, in order); the battle HUD builds the view.

#include <string>
#include <vector>

class UISkillAnimation {
public:
    // Plays the banner animation with the skill's name.
    static void Show(const std::string& skillName) { Shown.push_back(skillName); }

    static inline std::vector<std::string> Shown;
};
