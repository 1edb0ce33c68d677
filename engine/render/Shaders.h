#pragma once

namespace engine::shaders {

// GLSL 330 core sources of the built-in shaders. The mesh vertex shader is compiled twice, once
// with SKINNED defined.
extern const char* const MESH_VS;
extern const char* const MESH_FS;
extern const char* const WATER_VS;
extern const char* const WATER_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;
extern const char* const BILLBOARD_VS;
extern const char* const BILLBOARD_FS;

inline constexpr int MAX_BONES = 32;

}  // namespace engine::shaders
