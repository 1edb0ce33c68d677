/*
 * Loads animator controllers from JSON and checks both the good result and the messages for bad
 * input. One complete definition serves both tests: the first reads it back and plays it, the
 * second damages one part of it at a time. A bad file must yield a null controller and an error
 * that starts with the file name and the place of the fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

using namespace engine;
using nlohmann::json;

namespace {

// The order of the states matters to the tests, which use their indices: Move 0, Idle 1, Attack 2,
// Death 3. The default state is deliberately not the first, and Move refers forward to Idle.
const char* kBot = R"({
  "name": "Bot",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "RandAttack", "type": "int", "default": 1},
    {"name": "Attack", "type": "trigger"},
    {"name": "Death", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "default": "Idle",
    "states": [
      {"name": "Move", "length": 0.8, "speedParameter": "Speed",
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]}]},
      {"name": "Idle", "length": 2,
       "transitions": [{"to": "Move", "duration": 0.1,
                        "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]},
      {"name": "Attack", "length": 0.6, "loop": false, "tag": "Attack",
       "events": [{"time": 0.3, "function": "Bite"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Death", "length": 1, "loop": false}
    ],
    "anyState": [
      {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
      {"to": "Death", "conditions": [{"parameter": "Death", "mode": "if"}]}
    ]
  }]
})";

TEST(AnimatorControllerJson, ReadsParametersStatesAndTransitions) {
    std::string error;
    auto c = AnimatorController::FromJson(json::parse(kBot), "bot.json", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "Bot");
    ASSERT_EQ(c->parameters().size(), 4u);
    EXPECT_EQ(c->parameters()[1].defaultInt, 1);
    const auto& base = c->layer(0);
    EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "Idle");
    EXPECT_EQ(base.states[0].transitions[0].destinationState, 1);  // named before it was defined
    EXPECT_FALSE(base.states[2].loop);
    EXPECT_EQ(base.states[2].tag, "Attack");
    EXPECT_FLOAT_EQ(base.states[1].transitions[0].duration, 0.1f);

    // Runs without a game object or engine frames; Advance moves its clock directly.
    Animator a(c);
    a.SetTrigger("Attack");
    a.Advance(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Attack"));
    // Attack began at time 0 in the call before, so 0.6 s of its 0.6 s length reaches exit time 1.
    // Speed is still 0, which keeps Idle from moving on.
    a.Advance(0.6f);
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
}

struct BadCase {
    const char* patch;  // JSON merge patch applied to the good file
    // Expected start of the message: file, path of the field, then the reason.
    const char* error;
};

TEST(AnimatorControllerJson, BadFilesNameFileAndField) {
    // A merge patch replaces arrays whole, so a patch of "layers" drops all the good states but
    // keeps the four good parameters; that is why "Speed" is known there and "Nope" is not.
    // Messages with "(definition)" carry no JSON path and name the layer and state instead, in the
    // form Validate() uses.
    const BadCase cases[] = {
        {R"({"layers": 3})", "bot.json: layers: expected an array"},
        {R"({"parameters": [{"name": "X", "type": "double"}]})",
         "bot.json: parameters[0].type: unknown type \"double\""},
        {R"({"parameters": [{"type": "float"}]})", "bot.json: parameters[0]: missing \"name\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": "long"}]}]})",
         "bot.json: layers[0].states[0].length: expected a number"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})",
         "bot.json: layers[0].states[0].transitions[0].to: no state \"B\" in layer \"Base\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A",
              "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "eq"}]}]}]}]})",
         "bot.json: layers[0].states[0].transitions[0].conditions[0].mode: unknown mode \"eq\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A",
              "transitions": [{"to": "A", "conditions": [{"parameter": "Nope", "mode": "if"}]}]}]}]})",
         "bot.json: (definition): layer 'Base' state 'A' transition 0: unknown parameter 'Nope'"},
        {R"({"layers": [{"name": "Base", "default": "Z", "states": [{"name": "A"}]}]})",
         "bot.json: layers[0].default: no state \"Z\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "bot.json: layers[0].states[1].name: duplicate state \"A\""},
        {R"({"layers": [{"name": "Base", "states": []}]})",
         "bot.json: (definition): layer 'Base': no states"},
    };
    for (const BadCase& c : cases) {
        // Parsed afresh for each case because merge_patch changes the object in place.
        json j = json::parse(kBot);
        j.merge_patch(json::parse(c.patch));
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(j, "bot.json", &error), nullptr) << c.patch;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may continue after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

}  // namespace
