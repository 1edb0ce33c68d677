#pragma once

namespace Mossgrove::Data {

// One record of the save file, mirroring one data asset of the registry.
class ISavable {
public:
    virtual ~ISavable() = default;
    // Copies the asset into the record.
    virtual void Save() = 0;
    // Copies the record into the asset.
    virtual void Load() = 0;
    // Resets the asset to its first-launch state.
    virtual void LoadDefault() = 0;
};

}  // namespace Mossgrove::Data
