#pragma once

namespace Mossgrove::Scenes {

// The persistent registry of the first scene: one object that survives every scene load with
// GameData and then SaveData on it (the registry wakes first, so the save finds it and loads
// the file into its assets). Later scenes call Ensure too, so a run started in any scene has it.
struct GameRegistry {
    // Makes the registry object unless one is awake. False when the content could not be read
    // (GameData logged it and asked the engine to quit).
    static bool Ensure();
};

}  // namespace Mossgrove::Scenes
