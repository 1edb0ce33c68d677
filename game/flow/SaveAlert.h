#pragma once
#include <ctime>
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Mossgrove::Game {

// Tells the player that progress was not saved: a banner at the top of the screen, over every
// window, with "Progress could not be saved: <reason>" for a few seconds of real time. Each
// reason shows once per run, so a save failing every minute for the same cause does not nag.
// The same banner, in green, says when a backup was loaded in place of a damaged save (once) or
// brought back from the settings.
class SaveAlert : public engine::Behaviour {
public:
    static constexpr const char* PREFIX = "Progress could not be saved: ";
    static constexpr float SHOW_SECONDS = 8.f;

    engine::Ref<engine::GameObject> banner;  // shown and hidden
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> backdrop;  // red for a failure, green for news

    SaveAlert() = default;
    SaveAlert(const SaveAlert& o) : Behaviour(o), banner(o.banner), text(o.text), backdrop(o.backdrop) {}

    // A canvas of its own, kept across scene loads, holding the hidden banner.
    static SaveAlert* Build();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the banner for `reason` unless that reason was shown before.
    void Report(const std::string& reason);
    // Shows `news` in the calm colour.
    void Notify(const std::string& news);
    // "Your save was damaged; restored the one from <time>" and "Restored the game of <time>".
    static std::string DamagedRestoredText(std::time_t time);
    static std::string RestoredText(std::time_t time);
    bool showing() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::set<std::string> shown_;
    float left_ = 0.f;  // seconds the banner stays up
};

}  // namespace Mossgrove::Game
