#pragma once
// The web-portal editions' ad components. This edition carries only their data, so a scene or
// prefab that names them still loads; what they do belongs to the web editions.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Ad {

// One reward a portal video pays: coins (and experience) through one of the prize windows.
struct CrazyGamesReward {
    bool rewardCoinsAndXp = false;
    bool useTimeout = false;
    engine::Ref<engine::GameObject> rewardPrizeWindow;
    engine::Ref<engine::GameObject> rewardPrizeWindowWithExp;
};

class CrazyGamesAdController : public engine::Behaviour {
public:
    std::vector<CrazyGamesReward> crazyGamesRewards;
    std::vector<CrazyGamesReward> crazyGamesRewardsWithExp;

    void RemapReferences(const engine::CloneMap& map) override {
        for (auto* list : {&crazyGamesRewards, &crazyGamesRewardsWithExp})
            for (CrazyGamesReward& r : *list) {
                map.Remap(r.rewardPrizeWindow);
                map.Remap(r.rewardPrizeWindowWithExp);
            }
    }
};

class CrazyGamesMenuBanners : public engine::Behaviour {
public:
    bool autoEnable = false;
    std::vector<engine::Ref<engine::GameObject>> banners;

    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& b : banners) map.Remap(b);
    }
};

class PokiGameplayStatus : public engine::Behaviour {};

}  // namespace Mossgrove::Ad
