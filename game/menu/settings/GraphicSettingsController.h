#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Menu::Settings {

// The settings row that steps through the quality levels, wrapping at both ends. The chosen index
// is stored under "indQual".
class GraphicSettingsController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentQuailty;
    std::vector<std::string> namesQualitySettings;  // in level order; also localization keys

    static constexpr const char* QUALITY_INDEX_KEY = "indQual";

    GraphicSettingsController() = default;
    GraphicSettingsController(const GraphicSettingsController& other);

    // The stored index, or the level in use when nothing is stored. May be out of range (an
    // index stored by a build with more levels); SetQualityLevel wraps it.
    static int IndexCurrentQuality();
    static void SetIndexCurrentQuality(int index);
    // Applies the stored level at start-up, before the row ever shows.
    static void ApplyStoredQuality();

    void Start() override;
    void OnDestroy() override;
    // At or past the number of levels gives 0, below 0 the last; applies, shows and returns it.
    int SetQualityLevel(int index);
    void MoveRight();
    void MoveLeft();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static int Wrap(int index);
    void ShowLevel(int index);
    void Step(int delta);
};

}  // namespace Mossgrove::Menu::Settings
