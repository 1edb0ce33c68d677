#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

// The pickup templates, made in code: a spinning gold coin standing on its edge and a white box
// with a red cross.
class ItemPrefabs {
public:
    static constexpr const char* COIN = "Coin";
    static constexpr const char* HEALTH_PACK = "HealthPack";
    static constexpr float REACH = 1.1f;  // trigger radius: the animal's body must touch it

    static engine::GameObject* BuildCoin(int layer);
    static engine::GameObject* BuildHealthPack(int layer);
    // Registers both with the scene's object pool (once).
    static void Register(int layer);
};

}  // namespace Mossgrove::Game
