#pragma once
#include <string>

namespace engine {

// Stored key-value settings (int, float, string) in one JSON file, written atomically on
// every change. A missing, unreadable or corrupt file gives an empty store and one log line.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now; false (and a log line) when the file cannot be written.
    static bool Save();
    // Forgets what is in memory; the next access reads the file again (a restart, in tests).
    static void Reload();
};

}  // namespace engine
