/*
 * Pays out a collected coin as a popup, money, score, a coin event and a sound, skipping whichever
 * of these has no object behind it.
 */
#include "game/items/CoinItem.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/items/ItemController.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

void CoinItem::Interract() {
    // A coin without a controller loses just the popup; the money and score still count.
    ItemController* controller = itemController.get();
    if (PopupController* popup = controller ? controller->popup.get() : nullptr)
        popup->Show(transform()->position(), MONEY_STR, engine::Color(1.f, 0.92156863f, 0.015686275f, 1.f),
                    2.f, 0.f);
    if (Data::GameData* data = Data::GameData::Instance(); data && data->moneyData)
        data->moneyData->SetMoney(data->moneyData->Money() + MONEY);
    if (GameState* state = GameState::instance.get()) {
        state->AddScores(5);
        state->GotCoin();
    }
    // Two separate draws, so the two values vary independently from pickup to pickup.
    if (Sound::SoundController* sound = Sound::SoundController::Instance())
        sound->Play("coin", engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

}  // namespace Mossgrove::Game
