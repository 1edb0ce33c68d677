#pragma once
// The world's object layers. Ground and water are what animals stand on and swim in, props are
// the trees and rocks in their way; masks built from these names are what the spawners, the
// bots and the animals' ground probes test against.
namespace Mossgrove::Scenes {

struct WorldLayers {
    static constexpr int Default = 0;
    static constexpr int Water = 4;  // the locomotion package takes triggers on "Water" as water
    static constexpr int UI = 5;
    static constexpr int Ground = 8;
    static constexpr int Props = 9;
    static constexpr int Animals = 10;
    static constexpr int Player = 11;
    static constexpr int Food = 12;
    static constexpr int Effects = 13;     // attack volumes, health bars, popups
    static constexpr int Breakaway = 14;   // fences, crates, baskets, stumps that a hit knocks over
    static constexpr int MapMarkers = 15;  // drawn by the world map's camera only
    static constexpr int Detail = 16;      // small plants and stones: no colliders, drawn only near

    // Names the layers (once per run; naming again is harmless).
    static void Register();

    static int GroundMask() { return 1 << Ground; }
    static int WaterMask() { return 1 << Water; }
    // What an animal stands on.
    static int WalkableMask() { return (1 << Ground) | (1 << Props); }
    // What the follow camera never passes through: the ground, trees and rocks. Animals are not
    // among them: pulling in for a bot fighting behind the player jams the lens into the player's
    // back; one that comes close to the lens is left out of the picture instead.
    static int CameraObstacleMask() { return (1 << Ground) | (1 << Props); }
    // Whose bodies the main camera leaves out of the picture when they come close to the lens.
    static unsigned CameraNearHideMask() { return 1u << Animals; }
    // What carries crowns the follow camera keeps out of its line of sight.
    static int CameraOverheadMask() { return 1 << Props; }
    // What the follow camera stays above.
    static int CameraFloorMask() { return (1 << Ground) | (1 << Water); }
    // What a spawner's ray may hit on its way down.
    static int SpawnRayMask() { return (1 << Ground) | (1 << Water) | (1 << Props); }
};

}  // namespace Mossgrove::Scenes
