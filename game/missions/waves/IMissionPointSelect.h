#pragma once
// What the enemy AI asks of a script node that stands for a monster group: the group
// it selected, or null.

class MonsterGroupData;

class IMissionPointSelect {
public:
    virtual ~IMissionPointSelect() = default;
    virtual MonsterGroupData* GetSelectMonsterGroupData() = 0;
};
