#pragma once

namespace mossgrove {

// "test": a meadow by a lake with a few animals of different coats and body shapes, the one in
// front walked with the keyboard. "gallery": every species and a few body shapes up close.
// "benchmark": the same world with a crowd of 200 animals.
void RegisterTestScenes();

}  // namespace mossgrove
