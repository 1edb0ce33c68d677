#pragma once
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Data::Home {
class HomeData;
}

namespace Mossgrove::Data {

// The home tutorial flag and which improvements are bought.
class HomeSaveData : public ISavable {
public:
    bool homeTutorialFinished = false;
    std::vector<bool> boughtImprovements;

    void Save() override;
    // A shorter saved array (improvements were added since) leaves the newer ones as they are.
    void Load() override;
    void LoadDefault() override;
    Home::HomeData& Data() const;

    engine::nrbf::Value ToValue() const;
    static HomeSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const HomeSaveData&) const = default;
};

}  // namespace Mossgrove::Data
