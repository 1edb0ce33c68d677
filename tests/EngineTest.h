/*
 * Gives each test its own engine with quiet logging, and a listener that gathers log lines for
 * tests to check.
 */
#pragma once
// A headless engine per test, stepped with exact frame times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    // engine_ is built before this body and destroyed after the destructor's body, so quiet mode
    // covers neither its construction nor its destruction.
    EngineTest() { engine::Debug::SetQuiet(true); }
    ~EngineTest() override { engine::Debug::SetQuiet(false); }
    void StepFrames(int n, float dt = 1.f / 60.f) { engine_.StepFrames(n, dt); }
    void Step(float dt = 1.f / 60.f) { engine_.Step(dt); }
    engine::Engine engine_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The callback keeps this object's address, so the capture must stay where it was created
        // until its destructor removes the listener.
        id_ = engine::Debug::AddListener([this](engine::LogLevel l, const std::string& m) {
            lines.push_back(m);
            // Errors go into both lists, so Contains finds them too.
            if (l == engine::LogLevel::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { engine::Debug::RemoveListener(id_); }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines, errors;

private:
    int id_;
};

}  // namespace enginetest
