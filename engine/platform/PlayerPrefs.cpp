/*
 * Keeps settings as one JSON object in memory, backed by a file that is read on first use and
 * rewritten whole on every change. The accessors pass a lambda to With, which takes the lock,
 * loads the store if needed and runs the lambda, so file access also happens under the lock.
 * Reload is the exception: it takes the lock itself and only clears the loaded flag. A failed
 * write leaves the new value in memory, where later reads find it.
 */
#include "engine/platform/PlayerPrefs.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
struct Store {
    std::recursive_mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    std::string path;
};
Store& S() {
    static Store s;
    return s;
}

// Every setting is a number, a string or a small structure; anything nested deeper is damage, and
// writing or printing it back would recurse once per level and overflow the stack.
constexpr int MAX_DEPTH = 32;

void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    // Set before anything can fail, so a missing or damaged file is tried once and not on every
    // access.
    s.loaded = true;
    s.values = nlohmann::json::object();
    s.path = Application::settingsFilePath();
    // Without a path the store works in memory only, and WriteStore reports false.
    if (s.path.empty()) return;
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return;  // first start
    try {
        // The parser itself keeps its own stack; the callback drops what lies too deep while it
        // reads, so the damaged value never exists in memory, and notes whose setting it was.
        std::string key;
        std::vector<std::string> tooDeep;
        auto bound = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key) key = parsed.get<std::string>();
            if (depth <= MAX_DEPTH) return true;
            // Many deep values can lie under one setting; comparing with the last entry records
            // its key once.
            if (tooDeep.empty() || tooDeep.back() != key) tooDeep.push_back(key);
            return false;
        };
        nlohmann::json j = nlohmann::json::parse(in, bound);
        // Thrown into the handler below, so a file holding, say, an array is treated like one that
        // does not parse.
        if (!j.is_object()) throw std::runtime_error("top level is not an object");
        for (const std::string& k : tooDeep) {
            // Pruning can leave a stump of the setting behind; the whole key goes so that a read
            // gives the caller's default.
            j.erase(k);
            Debug::LogWarning("settings file " + s.path + ": '" + k + "' is nested deeper than " +
                              std::to_string(MAX_DEPTH) + " levels; using its default");
        }
        s.values = std::move(j);
    } catch (const std::exception& e) {
        Debug::LogWarning("settings file " + s.path + " is unreadable (" + e.what() + "); using defaults");
        s.values = nlohmann::json::object();
    }
}

bool WriteStore(Store& s) {
    if (s.path.empty()) return false;
    std::string err;
    if (!WriteFileAtomically(s.path, s.values.dump(2), &err)) {
        Debug::LogError("could not write settings " + s.path + ": " + err);
        return false;
    }
    return true;
}

template <class F>
auto With(F f) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return f(s);
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) {
    return With([&](Store& s) {
        auto it = s.values.find(key);
        // A value of another type counts as absent: a stored string or 2.5 gives def.
        return it != s.values.end() && it->is_number_integer() ? it->get<int>() : def;
    });
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    With([&](Store& s) {
        s.values[key] = value;
        return WriteStore(s);
    });
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return With([&](Store& s) {
        auto it = s.values.find(key);
        return it != s.values.end() && it->is_number_float() ? it->get<float>() : def;
    });
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    With([&](Store& s) {
        // A whole number such as 2 is written as 2.0 and so still passes GetFloat's float check
        // after a reload.
        s.values[key] = static_cast<double>(value);
        return WriteStore(s);
    });
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return With([&](Store& s) {
        auto it = s.values.find(key);
        return it != s.values.end() && it->is_string() ? it->get<std::string>() : def;
    });
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    With([&](Store& s) {
        s.values[key] = value;
        return WriteStore(s);
    });
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return With([&](Store& s) { return s.values.contains(key); });
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    With([&](Store& s) {
        s.values.erase(key);
        return WriteStore(s);
    });
}
void PlayerPrefs::DeleteAll() {
    With([&](Store& s) {
        s.values = nlohmann::json::object();
        return WriteStore(s);
    });
}
bool PlayerPrefs::Save() {
    return With([&](Store& s) { return WriteStore(s); });
}
void PlayerPrefs::Reload() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Values whose write failed are lost here; the next access also asks for the path again.
    s.loaded = false;
}

}  // namespace engine
