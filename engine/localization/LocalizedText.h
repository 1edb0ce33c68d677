#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

// Keeps the Text on its object showing the text of key in the current language (and in the
// language's font), also after the language changes.
class LocalizedText : public Behaviour {
public:
    std::string key;
    bool setFont = true;

    LocalizedText() = default;
    LocalizedText(const LocalizedText& other) : Behaviour(other), key(other.key), setFont(other.setFont) {}

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Token token_ = 0;
};

}  // namespace engine
