/*
 * Defines the function pointers declared in GL.h and fills them by name through the caller's
 * lookup function.
 */
#include "engine/render/GL.h"

namespace engine::gl {

#define MOSSGROVE_GL_DEFINE(name) name##_t p_##name = nullptr;
MOSSGROVE_GL_FUNCTIONS(MOSSGROVE_GL_DEFINE)
#undef MOSSGROVE_GL_DEFINE

bool Load(void* (*getProc)(const char*), const char** missing) {
// Stops at the first name not found, leaving earlier pointers set and later ones as they were.
#define MOSSGROVE_GL_LOAD(name)                            \
    p_##name = reinterpret_cast<name##_t>(getProc(#name)); \
    if (!p_##name) {                                       \
        if (missing) *missing = #name;                     \
        return false;                                      \
    }
    MOSSGROVE_GL_FUNCTIONS(MOSSGROVE_GL_LOAD)
#undef MOSSGROVE_GL_LOAD
    return true;
}

}  // namespace engine::gl
