// The autopilot's looks and first steps: it names its animal in the first-run menu, answers the
// tutorial's messages and does what each step asks, and buys looks when its coins cover them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/autopilot/Autopilot.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationDressController.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/CustomizationSkinController.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/messages/GameMessage.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/Tutorial.h"

namespace Mossgrove::Autopilot {

using namespace engine;
namespace Looks = Menu::Customization;

namespace {

constexpr int POINTER = 9;          // the autopilot's own finger
constexpr float READ_WAIT = 0.35f;  // seconds it gives a message or a menu row
constexpr float LOOKS_LOOK = 5.f;   // seconds between looks at the balance against the looks
constexpr const char* NAME = "Rusty";
constexpr int MAX_PAGES = 16;  // presses of a page's arrow before it gives up on it
// Coins kept back for what makes the animal stronger (upgrades, the den, the family): looks are
// bought from what is left over.
constexpr int LOOKS_RESERVE = 150;

template <class T>
T* Found(Ref<T>& ref) {
    if (!ref) ref.Reset(FindObjectOfType<T>());
    return ref.get();
}

// The cheapest item of the list it does not own and can pay for, or -1.
template <class Item>
int Affordable(const std::vector<Item>& items, int coins) {
    int best = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].bought && items[i].price <= coins && (best < 0 || items[i].price < items[best].price))
            best = static_cast<int>(i);
    return best;
}

}  // namespace

bool AutopilotDriver::FirstSteps() {
    if (auto* menu = Found(firstRun_); menu && menu->IsOpen()) return FirstRunMenu(*menu);
    return TutorialStep();
}

bool AutopilotDriver::FirstRunMenu(Looks::CustomizationSexAndName& menu) {
    Release();
    if (Now() - lastPress_ < READ_WAIT) return true;
    switch (firstRunStage_) {
        case 0:
            // A name as a person types one: focus the field, clear it, type.
            if (InputField* field = menu.input.get()) {
                EventSystem::Click(Scenes::UiKit::ScreenCenter(field->gameObject()), POINTER);
                field->SetText("");
                EventSystem::TextInput(NAME);
                if (field->text() != NAME) field->SetText(NAME);
            }
            lastPress_ = Now();
            ++firstRunStage_;
            break;
        case 1:
            Press(menu.male.get());
            ++firstRunStage_;
            break;
        default:
            Press(menu.startGame.get());
            break;
    }
    return true;
}

bool AutopilotDriver::TutorialStep() {
    auto* tutorial = FindObjectOfType<Game::Tutorial>();
    if (!tutorial || !tutorial->IsRunning()) return false;
    Game::GameMessage* message = tutorial->message.get();
    if (message && message->IsOpen()) {
        Release();
        if (Now() - lastPress_ > READ_WAIT) Press(message->closeButton2.get());
        return true;
    }
    if (!tutorial->touchSequence()) return false;
    // What the touch steps ask for once their message is closed: walk with the stick, bite, jump.
    if (Now() - lastPress_ < READ_WAIT) return false;
    switch (tutorial->stepNum) {
        case 0:
            // A thumb on the stick for a few frames, pushed out and let go.
            if (Transform* knob = tutorial->joystickDragGesture.get()) {
                const Vector2 rest = Scenes::UiKit::ScreenCenter(knob->parent()->gameObject());
                const float out = static_cast<float>(dragStep_) * 12.f;
                if (dragStep_ == 0)
                    EventSystem::PointerDown(rest, POINTER);
                else if (dragStep_ < 8)
                    EventSystem::PointerMove(rest + Vector2(out, out * 0.5f), POINTER);
                else {
                    EventSystem::PointerUp(rest, POINTER);
                    dragStep_ = -1;
                    lastPress_ = Now();
                }
                ++dragStep_;
            }
            return true;
        case 1:
            Input::TapVirtualButton("Fire1");
            lastPress_ = Now();
            return true;
        case 2:
            Input::TapVirtualButton("Jump");
            lastPress_ = Now();
            return true;
        case 6:  // open the family screen, then close it again
            Press(tutorial->familyButton.get());
            return true;
        case 7:
            Press(tutorial->familyCloseButton.get());
            return true;
        default:
            return false;
    }
}

void AutopilotDriver::ShowLooks() {
    if (auto* shop = Found(looks_)) Press(shop->customizationButton.get());
}

bool AutopilotDriver::LooksShop() {
    auto* shop = Found(looks_);
    Data::GameData* registry = Data::GameData::Instance();
    if (!shop || !registry || !registry->customiztionData || !registry->moneyData) return false;
    const Looks::CustomizationData& data = *registry->customiztionData;
    const int coins = registry->moneyData->Money() - LOOKS_RESERVE;
    if (!shop->IsOpen()) {
        if (Now() < nextLooksLook_) return false;
        nextLooksLook_ = Now() + LOOKS_LOOK;
        if (Affordable(data.skins, coins) < 0 && Affordable(data.hats, coins) < 0) return false;
        Release();
        Press(shop->customizationButton.get());
        looksStage_ = 0;
        looksPages_ = 0;
        return shop->IsOpen();
    }
    Release();
    if (Now() - lastPress_ < READ_WAIT * 0.5f) return true;
    if (looksStage_ == 0) {
        // Skins: page on until the cheapest one it can pay for shows, then buy it.
        const int want = Affordable(data.skins, coins);
        if (want < 0 || looksPages_ > MAX_PAGES) {
            looksStage_ = 1;
            looksPages_ = 0;
        } else if (shop->currentIndexSkin != want) {
            Press(shop->rightButtonChangeSkin.get());
            ++looksPages_;
        } else {
            const bool before = data.skins[static_cast<std::size_t>(want)].bought;
            Press(shop->buySkinButton.get());
            if (!before && data.skins[static_cast<std::size_t>(want)].bought) ++stats.skins;
            looksStage_ = 1;
            looksPages_ = 0;
        }
        return true;
    }
    if (looksStage_ == 1) {
        Looks::CustomizationDressController* hats = shop->hatDress.get();
        const int want = Affordable(data.hats, coins);
        if (!hats || want < 0 || looksPages_ > MAX_PAGES) {
            looksStage_ = 2;
        } else if (hats->currentIndexDress != want) {
            Press(hats->rightButtonChangeDress.get());
            ++looksPages_;
        } else {
            Press(hats->buyDressButton.get());
            if (data.hats[static_cast<std::size_t>(want)].bought) ++stats.hats;
            looksStage_ = 2;
        }
        return true;
    }
    Press(shop->customizationElement.get());
    nextLooksLook_ = Now() + LOOKS_LOOK;
    return true;
}

}  // namespace Mossgrove::Autopilot
