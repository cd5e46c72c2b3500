#pragma once
// What the desktop window learns of the game's own content: the digits of the battle's
// number atlas ("number0".."number9"), and the game's controls in the keys' help (F1).

class GameWindowContent {
public:
    static void Register();
};
