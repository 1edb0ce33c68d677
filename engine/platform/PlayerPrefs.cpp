#include "engine/platform/PlayerPrefs.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unistd.h>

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

void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::json::object();
    s.path = Application::settingsFilePath();
    if (s.path.empty()) return;
    std::ifstream in(s.path, std::ios::binary);
    if (!in) return;  // first start
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_object()) throw std::runtime_error("top level is not an object");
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
    s.loaded = false;
}

}  // namespace engine
