/*
 * Holds the GLSL text of the mesh, water, sky and billboard shaders as vertex and fragment pairs.
 * The fog and light macros are string literals pasted in front of the sources that need them, so
 * their uniforms have the same names in each. No source carries a #version line, so one has to be
 * put in front before compiling, followed by the defines that choose a variant. What a vertex
 * stage writes must match what its fragment stage reads: SEE_THROUGH, for one, has to be defined
 * for both mesh stages or vDepth has no source. The array size of uBones has to agree with
 * MAX_BONES.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// How much of a point's colour survives the fog, computed per vertex (the ground's cells are
// small next to the fog's reach).
#define MOSSGROVE_FOG_VS                                                                         \
    "uniform vec3 uCamPos;\n"                                                                    \
    "uniform vec4 uFog;\n" /* mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end */      \
    "float FogFactor(vec3 world) {\n"                                                            \
    "    if (uFog.x < 0.5) return 1.0;\n"                                                        \
    "    float d = length(world - uCamPos);\n"                                                   \
    "    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);\n" \
    "    if (uFog.x < 2.5) return exp(-uFog.y * d);\n"                                           \
    "    float k = uFog.y * d;\n"                                                                \
    "    return exp(-k * k);\n"                                                                  \
    "}\n"

// The light of the scene: the sun and the three-colour ambient.
#define MOSSGROVE_LIGHT                                                                              \
    "uniform vec3 uSunDir;\n" /* the way the sunlight travels */                                     \
    "uniform vec3 uSunColor;\n"                                                                      \
    "uniform vec3 uAmbSky;\n"                                                                        \
    "uniform vec3 uAmbEquator;\n"                                                                    \
    "uniform vec3 uAmbGround;\n"                                                                     \
    "vec3 Ambient(vec3 n) {\n"                                                                       \
    "    return n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);\n" \
    "}\n"

// Lit per vertex: with a software rasterizer the pixels are the cost, and the meshes are fine
// enough for the light to look smooth.
const char* const MESH_VS = MOSSGROVE_FOG_VS MOSSGROVE_LIGHT R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uBones[32];
#else
uniform mat4 uModel;
uniform mat3 uNormalMat;
#endif
uniform mat4 uViewProj;
uniform float uUnlit;
out vec3 vLight;
out vec2 vUV;
out vec4 vColor;
out float vFog;
#ifdef SEE_THROUGH
out float vDepth;
#endif
void main() {
#ifdef SKINNED
    mat4 m = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y;
    // Most vertices follow one or two bones; the rest pay for the other two.
    if (aWeights.z + aWeights.w > 0.0) m += uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
    vec3 n = normalize(mat3(m) * aNormal);
#else
    mat4 m = uModel;
    vec3 n = normalize(uNormalMat * aNormal);
#endif
    vec4 w = m * vec4(aPos, 1.0);
    vLight = mix(Ambient(n) + uSunColor * max(dot(n, -uSunDir), 0.0), vec3(1.0), uUnlit);
    vUV = aUV;
    vColor = aColor;
    vFog = FogFactor(w.xyz);
    gl_Position = uViewProj * w;
#ifdef SEE_THROUGH
    vDepth = gl_Position.w;  // the view depth, with a perspective projection
#endif
}
)";

const char* const MESH_FS = R"(
in vec3 vLight;
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
#if defined(SEE_THROUGH) || defined(FADE)
// A 4x4 ordered dither: what fades leaves out a share of its pixels in a fine pattern instead of
// blending, so it stays in the opaque pass and needs no sorting.
const float BAYER[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
float Dither() {
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    return (BAYER[p.y * 4 + p.x] + 0.5) / 16.0;
}
#endif
#ifdef SEE_THROUGH
in float vDepth;
uniform vec4 uSeeThrough;  // spot centre x, y and radius (pixels), the depth nearer than which it cuts
// Gone in the middle of the spot, thinning out towards its rim instead of ending in a hard edge.
void SeeThrough() {
    if (uSeeThrough.z <= 0.0 || vDepth >= uSeeThrough.w) return;
    float r = length(gl_FragCoord.xy - uSeeThrough.xy) / uSeeThrough.z;
    if (r < 1.0 && smoothstep(0.55, 1.0, r) < Dither()) discard;
}
#endif
#ifdef FADE
uniform float uFade;  // the share of the pixels drawn
#endif
void main() {
#ifdef SEE_THROUGH
    SeeThrough();
#endif
#ifdef FADE
    if (uFade < Dither()) discard;
#endif
#ifdef TEXTURED
    // Vertex alpha says how much of the texture shows: painted details keep their colour.
    vec4 texel = mix(vec4(1.0), texture(uMainTex, vUV), vColor.a);
    vec3 albedo = uColor.rgb * vColor.rgb * texel.rgb;
    float alpha = uColor.a * texel.a;
#ifdef CUTOUT
    if (alpha < 0.004) discard;  // blended pictures (sprites) leave no depth where they are empty
#endif
#else
    vec3 albedo = uColor.rgb * vColor.rgb;
    float alpha = uColor.a;
#endif
    fragColor = vec4(mix(uFogColor, albedo * vLight, vFog), alpha);
}
)";

// The waves are three sines over world x and z, so separate water meshes with the same uniforms
// line up at their borders. The amplitudes add up to 1.35, so a vertex moves at most 1.35 times
// uWaveHeight up or down. dx and dz are the derivatives of h: a frequency or amplitude changed in
// one place has to change in the other, or the light no longer follows the surface. The factor 4
// steepens the normals beyond the real slope, which makes low waves show in the shading.
const char* const WATER_VS = MOSSGROVE_FOG_VS R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWaveHeight;
uniform float uWaveSpeed;
out vec3 vWorld;
out vec3 vNormal;
out float vFog;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    float t = uTime * uWaveSpeed;
    float a = w.x * 0.35 + t * 1.3, b = w.z * 0.27 - t * 0.9, c = (w.x + w.z) * 0.6 + t * 2.1;
    float h = sin(a) * 0.6 + sin(b) * 0.5 + sin(c) * 0.25;
    float dx = cos(a) * 0.35 * 0.6 + cos(c) * 0.6 * 0.25;
    float dz = cos(b) * 0.27 * 0.5 + cos(c) * 0.6 * 0.25;
    w.y += h * uWaveHeight;
    vNormal = normalize(vec3(-dx * uWaveHeight * 4.0, 1.0, -dz * uWaveHeight * 4.0));
    vWorld = w.xyz;
    vFog = FogFactor(w.xyz);
    gl_Position = uViewProj * w;
}
)";

// uCamPos is declared by hand because the fog macro, which would declare it, is not pasted in
// here; the fog arrives finished in vFog. fres is (1 - n.v) to the fourth power: 0 looking
// straight down, 0.0625 where n.v is 0.5, and 1 at a grazing view. It drives both mixes, so the
// water goes from its own colour and alpha to an opaque horizon colour. The normal is normalized
// again because interpolation shortens it. uSunDir points the way the light travels, hence the
// minus signs.
const char* const WATER_FS =
    "in vec3 vWorld;\nin vec3 vNormal;\nin float vFog;\nuniform vec3 uCamPos;\nuniform vec3 "
    "uFogColor;\n" MOSSGROVE_LIGHT R"(
uniform vec4 uColor;
uniform vec4 uHorizonColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    float fres = 1.0 - max(dot(n, v), 0.0);
    fres *= fres;
    fres *= fres;
    vec3 deep = uColor.rgb * (Ambient(n) + uSunColor * max(dot(n, -uSunDir), 0.0) * 0.6);
    vec3 c = mix(deep, uHorizonColor.rgb, fres);
    vec3 r = reflect(-v, n);
    c += uSunColor * pow(max(dot(r, -uSunDir), 0.0), 90.0) * 0.9;
    fragColor = vec4(mix(uFogColor, c, vFog), mix(uColor.a, 1.0, fres));
}
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give the corners (-1,-1),
// (3,-1) and (-1,3), which cover the whole screen. Depth equals w, which puts the sky on the far
// plane, so against a depth buffer cleared to 1 the depth test must let equal values pass. vDir is
// left unnormalized, since normalizing at the corners would bend the interpolated rays.
const char* const SKY_VS = R"(
uniform mat4 uInvViewProj;  // without the camera's position
out vec3 vDir;
void main() {
    // One triangle over the whole view. The view ray is linear across the screen, so it is
    // found at the corners and interpolated.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// y is the sine of the ray's elevation. The powers below 1 make the gradient leave the horizon
// colour quickly: at y = 0.1 it is already about 35% sky tint. The sun is a disc with a soft rim
// plus a wide glow, both cut off below y = -0.02. uSunSize has to be above 0, because smoothstep
// needs two different edges. The haze path is 800 metres at y = 0.1 and 80 straight up. Haze is
// mixed in after the exposure, so the horizon shows the same unscaled fog colour as the fogged
// meshes.
const char* const SKY_FS = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTint;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uThickness;
uniform float uExposure;
uniform float uSunSize;
uniform vec4 uFog;  // as the scene's: mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 uFogColor;
out vec4 fragColor;
// Far hills reach the sky fully fogged; a sky without haze behind them shows their outline as
// hard-edged holes. So the sky is hazed as a view ray through a layer of the scene's fog
// HAZE_HEIGHT metres thick would be: fog colour at the horizon, thinning smoothly overhead.
const float HAZE_HEIGHT = 80.0;
float Haze(float y) {
    if (uFog.x < 0.5) return 0.0;
    float d = HAZE_HEIGHT / max(y, 1e-3);
    if (uFog.x < 1.5) return clamp((d - uFog.z) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    if (uFog.x < 2.5) return 1.0 - exp(-uFog.y * d);
    float k = uFog.y * d;
    return 1.0 - exp(-k * k);
}
void main() {
    vec3 dir = normalize(vDir);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(uHorizon, uSkyTint, pow(y, 0.45)) : mix(uHorizon, uGround, pow(-y, 0.35));
    float s = dot(dir, -uSunDir);
    c += uSunColor * (smoothstep(1.0 - uSunSize * 0.05, 1.0 - uSunSize * 0.03, s) * 2.0
                      + pow(max(s, 0.0), 24.0) * 0.25) * step(0.0, y + 0.02);
    // A thin atmosphere lets the sky go dark.
    c *= clamp(uThickness, 0.0, 1.0) * (1.0 + 0.15 * max(uThickness - 1.0, 0.0));
    fragColor = vec4(mix(c * uExposure, uFogColor, Haze(y)), 1.0);
}
)";

// There is no model matrix: positions must arrive in world space, with any turning towards the
// camera already done. Location 1 is skipped so that UV and colour keep the locations they have in
// the mesh shader. No fog is applied.
const char* const BILLBOARD_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// d is 0 at the centre of the UV square, 1 at the middle of an edge and about 1.41 at a corner, so
// a quad shows as a round, soft dot. At UV (0.9, 0.5) d is 0.8 and about 30% of the alpha is left.
// The shape comes from the UVs alone; no texture is read.
const char* const BILLBOARD_FS = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // Particles use the quad's corners; lines sit at the centre and stay solid.
    float d = length(vUV * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, d));
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

#undef MOSSGROVE_FOG_VS
#undef MOSSGROVE_LIGHT

}  // namespace engine::shaders
