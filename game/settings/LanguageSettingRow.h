#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Settings {

// The settings row that switches the game's language among the tables there are (English,
// Russian), at once and remembered. Texts kept by LocalizedText follow by themselves; the values
// other rows wrote (On, Off, a quality's name) are listed in `valueTexts` and put into the new
// language here, by finding which of `valueKeys` they showed.
class LanguageSettingRow : public engine::Behaviour {
public:
    static constexpr const char* NAME_KEY_PREFIX = "language.";  // "language.ru": the language's name

    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentState;
    std::vector<engine::Ref<engine::Text>> valueTexts;
    std::vector<std::string> valueKeys;

    LanguageSettingRow() = default;
    LanguageSettingRow(const LanguageSettingRow& other);

    void Step(int by);

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Left() { Step(-1); }
    void Right() { Step(1); }
    void Show();
};

}  // namespace Mossgrove::Settings
