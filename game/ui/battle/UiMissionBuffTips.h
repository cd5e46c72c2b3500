#pragma once
// The tip of one buff during a mission, as far as the panels open it. Header only until
// the HUD builds it: every request is recorded (the buff, nothing for a null buff).

#include <vector>

class Buff;

namespace engine {
class Transform;
}

class UiMissionBuffTips {
public:
    static void Show(Buff* buff, engine::Transform* parent) {
        if (buff) Shown.push_back(buff);
    }
    static inline std::vector<Buff*> Shown;
};
