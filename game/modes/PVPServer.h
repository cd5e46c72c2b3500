#pragma once
// The versus match's replay queue and recorder, with the fight log's wire form. A fight
// log is a JSON array of {"time": seconds, "type": 1-5, "value": text}; the server hands
// out a player's uploaded own log, in that same form, as another player's opponent log.
//
//   PVPServer server;
//   server.Init(match.log);                       // element 0 is replayed first
//   while (const auto step = server.Recv(clock))  // due steps, strictly in log order
//       ...;
//   server.Send({clock, FightStepType::SCORE, "1250"});
//   PVPServer::LogToJson(server.GetLog());        // the upload
//
// An opponent log is another player's upload: s2c_pvp_match::FromJson refuses an answer
// that is not a match record, drops elements that are not steps (logged) and the match
// checks each step's value before it is applied.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class FightStepType : int32_t { SCORE = 1, HP = 2, TIP = 3, BUFF = 4, KILL = 5 };

enum class FightTipsType : int32_t { KILL = 1, ELITE_KILL = 2, HEAD_KILL = 3, ELITE_HEAD_KILL = 4 };

class FightStep {
public:
    float time = 0;
    FightStepType type = FightStepType::SCORE;
    std::string value;
};

// The answer to "pvp_match": the opponent and his recorded fight.
class s2c_pvp_match {
public:
    std::string nick;
    int32_t face = 0;
    int32_t cup = 0;
    std::vector<FightStep> log;

    // Null (logged) for a text that is not a JSON object with a string "nick", integer
    // "face" and "cup" within 32 bits and an array "log". Elements of "log" that are not
    // objects with a number "time", an integer "type" and a string "value" are dropped
    // (logged); the type's range is checked when the step is applied.
    static std::optional<s2c_pvp_match> FromJson(const std::string& text);
};

class PVPServer {
public:
    void Init(const std::vector<FightStep>& log);
    void Send(const FightStep& step);
    // The next opponent step when its time is strictly below the clock (taken off).
    std::optional<FightStep> Recv(float clock);
    std::vector<FightStep> GetLog() const;

    // The own steps in the answer's form.
    static std::string LogToJson(const std::vector<FightStep>& steps);

    // Opponent steps not replayed yet, the next one last (the top of the stack).
    std::vector<FightStep> fsRecv;
    std::vector<FightStep> fsSend;
};
