#pragma once

namespace engine {

// Size of the drawing surface in pixels. The window writes it when it opens and on every resize;
// a headless run keeps the default, so cameras have the same aspect with or without a display.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    static float aspect() {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    }
};

}  // namespace engine
