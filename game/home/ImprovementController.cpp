/*
 * An offer lives in offered_ and offeredObject_ from ShowImprovement until HideImprovement or a
 * purchase ends it, and Purchase acts on that pair, not on what the panel's texts say. The panel's
 * visibility is decided in SyncBuyPanel from two inputs, panelWanted_ and whether the tutorial
 * message is up, so ShowTutor and CloseTutor call it right after switching the message. The coins,
 * the bought flag and the tutorial flag belong to the GameData registry; a successful purchase and
 * the closing of the tutorial both end in Save.
 */
#include "game/home/ImprovementController.h"

#include <string>

#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/home/HomeData.h"
#include "game/home/ImprovementObject.h"
#include "game/player/Player.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/utils/EnumTraits.h"

namespace Mossgrove::Data::Home {

namespace {
std::string Text(const std::string& key) {
    return engine::Localization::GetTextByKey(key);
}
std::string TypeText(ImprovementType type) {
    return Text(std::string(Utils::EnumName(type)));
}
// Without a registry or save data this does nothing and reports nothing; the change then stays in
// memory only.
void Save() {
    if (Data::GameData* registry = Data::GameData::Instance())
        if (Data::SaveData* save = registry->saveData.get()) save->Save();
}
}  // namespace

// Copies the references alone. The offer, the tutorial state and tutorListening_ start at their
// defaults, so a clone registers its own close listener instead of believing it already has one.
ImprovementController::ImprovementController(const ImprovementController& o)
    : Behaviour(o),
      buyButton(o.buyButton),
      buyPanel(o.buyPanel),
      improvementNameText(o.improvementNameText),
      improvementStatsText(o.improvementStatsText),
      improvementPriceText(o.improvementPriceText),
      message(o.message),
      homeTutorMessage(o.homeTutorMessage),
      homeTutorText(o.homeTutorText),
      closeTutorButton(o.closeTutorButton) {}

void ImprovementController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(buyButton);
    map.Remap(buyPanel);
    map.Remap(improvementNameText);
    map.Remap(improvementStatsText);
    map.Remap(improvementPriceText);
    map.Remap(message);
    map.Remap(homeTutorMessage);
    map.Remap(homeTutorText);
    map.Remap(closeTutorButton);
}

void ImprovementController::Start() {
    ShowBuyButton(false);
    if (engine::GameObject* m = homeTutorMessage.get()) m->SetActive(false);
    Data::GameData* registry = Data::GameData::Instance();
    if (!registry || !registry->homeData || registry->homeData->homeTutorialFinished) return;
    // Set before the coroutines start. Both count from this moment, so the message appears at 1 s
    // and the block lifts at 1.5 s.
    blockTutor = true;
    StartCoroutine(ShowTutor());
    StartCoroutine(UnblockTutor());
}

// If the object goes before ShowTutor has passed its delay, nothing was registered and
// tutorListening_ is still false.
void ImprovementController::OnDestroy() {
    if (engine::Button* b = closeTutorButton.get(); b && tutorListening_)
        b->onClick.RemoveListener(this, &ImprovementController::CloseTutor);
}

engine::Routine ImprovementController::ShowTutor() {
    co_await engine::Seconds(TUTOR_DELAY);
    if (engine::GameObject* m = homeTutorMessage.get()) m->SetActive(true);
    if (engine::Text* t = homeTutorText.get()) t->text = Text("tutHomeTutor");
    // The player may already stand on a spot when the message appears; this hides that offer's
    // panel but keeps the offer itself.
    SyncBuyPanel();
    if (engine::Button* b = closeTutorButton.get(); b && !tutorListening_) {
        b->onClick.AddListener(this, &ImprovementController::CloseTutor);
        tutorListening_ = true;
    }
}

engine::Routine ImprovementController::UnblockTutor() {
    co_await engine::Seconds(TUTOR_CLOSE_AFTER);
    blockTutor = false;
}

void ImprovementController::CloseTutor() {
    // Its first half second on screen the message stays: a tap meant for the game must not
    // close it unread.
    if (blockTutor) return;
    if (Data::GameData* registry = Data::GameData::Instance(); registry && registry->homeData)
        registry->homeData->homeTutorialFinished = true;
    if (engine::GameObject* m = homeTutorMessage.get()) m->SetActive(false);
    // Has to follow the hiding of the message: SyncBuyPanel reads its active state, and an offer
    // made meanwhile gets its panel now.
    SyncBuyPanel();
    Save();
}

// Hiding also drops the offer, so a late Purchase finds nothing to buy. Showing leaves offered_
// alone; ShowImprovement fills it afterwards.
void ImprovementController::ShowBuyButton(bool show) {
    panelWanted_ = show;
    SyncBuyPanel();
    if (!show) {
        offered_ = nullptr;
        offeredObject_.Reset();
    }
}

void ImprovementController::SyncBuyPanel() {
    engine::GameObject* panel = buyPanel.get();
    if (!panel)
        if (engine::Button* b = buyButton.get()) panel = b->gameObject();
    const engine::GameObject* tutor = homeTutorMessage.get();
    if (panel) panel->SetActive(panelWanted_ && !(tutor && tutor->activeSelf()));
}

void ImprovementController::ShowImprovement(Improvement& improvement, ImprovementObject& improvementObj) {
    const std::string name = Text(improvement.name);
    // A bought spot only writes its line and leaves any current offer standing.
    if (improvement.bought) {
        if (Mossgrove::Game::GUITextFadeOut* m = message.get())
            m->Write(name + " (" + TypeText(improvement.type) + " +" +
                     std::to_string(improvement.improveValue) + ")");
        return;
    }
    ShowBuyButton(true);
    offered_ = &improvement;
    offeredObject_.Reset(&improvementObj);
    if (engine::Text* t = improvementNameText.get()) t->text = Text("Buy") + " " + name;
    if (engine::Text* t = improvementStatsText.get())
        t->text = TypeText(improvement.type) + " +" + std::to_string(improvement.improveValue);
    if (engine::Text* t = improvementPriceText.get()) t->text = std::to_string(improvement.price);
    if (engine::Button* b = buyButton.get()) {
        // Each offer registers the handler afresh. Without the clearing, a second offer would make
        // one click call Purchase twice and, with too few coins, write the message twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { Purchase(); });
    }
}

// With spots A and B overlapping, entering B makes it the offer, and the later exit from A returns
// here. With no offer, hiding again changes nothing.
void ImprovementController::HideImprovement(Improvement& improvement) {
    // Leaving one spot while already standing on the next must not take the next one's offer.
    if (offered_ && offered_ != &improvement) return;
    ShowBuyButton(false);
}

bool ImprovementController::Purchase() {
    Improvement* improvement = offered_;
    Data::GameData* registry = Data::GameData::Instance();
    if (!improvement || improvement->bought || !registry || !registry->moneyData) return false;
    Data::MoneyData& money = *registry->moneyData;
    // A price equal to the balance is accepted: 100 coins against a price of 100 passes and leaves
    // 0.
    if (money.Money() < improvement->price) {
        if (Mossgrove::Game::GUITextFadeOut* m = message.get())
            m->Write(Text("NoMoneyToBuyImprovement") + " " + Text(improvement->name));
        return false;
    }
    money.SetMoney(money.Money() - improvement->price);
    // Marked before the stats are recalculated and before Save, so both run with the improvement
    // already owned.
    improvement->bought = true;
    if (ImprovementObject* spot = offeredObject_.get()) spot->Bought();
    Mossgrove::Game::GameState* state = Mossgrove::Game::GameState::instance.get();
    if (Mossgrove::Game::Player* player = state ? state->player.get() : nullptr)
        if (auto* upgrades = player->GetComponent<Menu::Upgrades::PlayerUpgrades>())
            upgrades->CalculatePlayerStats();
    ShowBuyButton(false);
    if (state) state->ImprovementBought();
    Save();
    return true;
}

}  // namespace Mossgrove::Data::Home
