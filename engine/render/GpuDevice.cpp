/*
 * Draws meshes, sky, water and billboards through OpenGL, and uploads meshes, textures and render
 * targets the first time they are used or once they have changed. Create builds every shader
 * program up front. After that a pass runs SetView and BeginTarget, Clear, the draw calls and
 * EndTarget; SetView has to come before the draws that need its values. Each asset's GpuHandle
 * carries its GL names and the version or size they were made for, so binding compares these and
 * uploads only on a difference. The methods need a current context and loaded GL functions.
 */
#include "engine/render/GpuDevice.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {

// Maps 0..1 to 0..255 with rounding, clamping what lies outside: 0.5 becomes 127.5 and then 128,
// and 1.7 becomes 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}

// Deletes a handle's GL objects. The kind decides what the slots mean: vertex array, vertex buffer
// and index buffer for a mesh; texture, framebuffer and renderbuffer for the other two. The wrong
// kind would pass a name to the wrong delete function.
void ReleaseObjects(GpuHandle& h) {
    switch (h.kind) {
        case GpuHandle::MeshBuffers:
            if (h.object[0]) glDeleteVertexArrays(1, &h.object[0]);
            if (h.object[1]) glDeleteBuffers(1, &h.object[1]);
            if (h.object[2]) glDeleteBuffers(1, &h.object[2]);
            break;
        case GpuHandle::Texture:
        case GpuHandle::RenderTarget:
            if (h.object[0]) glDeleteTextures(1, &h.object[0]);
            if (h.object[1]) glDeleteFramebuffers(1, &h.object[1]);
            if (h.object[2]) glDeleteRenderbuffers(1, &h.object[2]);
            break;
        default:
            break;
    }
    // Zeroed names make the next bind create new objects, and make a second release do nothing.
    h.object[0] = h.object[1] = h.object[2] = h.object[3] = 0;
}

// Returns the shader's name, or 0 after deleting the failed shader and copying the driver's log
// into error. The log is cut to fit its 2048-byte buffer.
GLuint Compile(GLenum kind, const std::string& src, std::string* error) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<GpuDevice> GpuDevice::Create(std::string* error) {
    std::unique_ptr<GpuDevice> d(new GpuDevice());
    std::string why;
    struct Def {
        Program* p;
        const char* vs;
        const char* fs;
        const char* defines;
        const char* name;
    } defs[] = {
        {&d->lit_, shaders::MESH_VS, shaders::MESH_FS, "", "Standard"},
        {&d->litTextured_, shaders::MESH_VS, shaders::MESH_FS, "#define TEXTURED 1\n", "Standard (textured)"},
        {&d->seeThrough_, shaders::MESH_VS, shaders::MESH_FS, "#define SEE_THROUGH 1\n",
         "Standard (see-through)"},
        {&d->seeThroughTextured_, shaders::MESH_VS, shaders::MESH_FS,
         "#define TEXTURED 1\n#define SEE_THROUGH 1\n", "Standard (see-through, textured)"},
        {&d->cutout_, shaders::MESH_VS, shaders::MESH_FS, "#define TEXTURED 1\n#define CUTOUT 1\n",
         "Standard (textured, blended)"},
        {&d->skinned_, shaders::MESH_VS, shaders::MESH_FS, "#define SKINNED 1\n", "Standard (skinned)"},
        {&d->skinnedTextured_, shaders::MESH_VS, shaders::MESH_FS, "#define SKINNED 1\n#define TEXTURED 1\n",
         "Standard (skinned, textured)"},
        {&d->fading_[0], shaders::MESH_VS, shaders::MESH_FS, "#define FADE 1\n", "Standard (fading)"},
        {&d->fading_[1], shaders::MESH_VS, shaders::MESH_FS, "#define TEXTURED 1\n#define FADE 1\n",
         "Standard (fading, textured)"},
        {&d->fading_[2], shaders::MESH_VS, shaders::MESH_FS, "#define SKINNED 1\n#define FADE 1\n",
         "Standard (fading, skinned)"},
        {&d->fading_[3], shaders::MESH_VS, shaders::MESH_FS,
         "#define SKINNED 1\n#define TEXTURED 1\n#define FADE 1\n", "Standard (fading, skinned, textured)"},
        {&d->water_, shaders::WATER_VS, shaders::WATER_FS, "", "Water"},
        {&d->sky_, shaders::SKY_VS, shaders::SKY_FS, "", "Skybox"},
        {&d->billboard_, shaders::BILLBOARD_VS, shaders::BILLBOARD_FS, "", "Particles"}};
    for (auto& def : defs) {
        if (!d->Build(*def.p, def.vs, def.fs, def.defines, &why)) {
            // Returning here destroys the half-built device, and its destructor deletes the
            // programs made so far.
            if (error) *error = std::string("shader '") + def.name + "': " + why;
            return nullptr;
        }
    }
    // The core profile refuses to draw without a vertex array bound, so DrawSky needs this one
    // although it reads no attributes.
    glGenVertexArrays(1, &d->emptyVao_);
    glGenVertexArrays(1, &d->billboardVao_);
    glGenBuffers(1, &d->billboardVbo_);
    glBindVertexArray(d->billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, d->billboardVbo_);
    // Slots 0, 2 and 3 carry position, uv and colour, the same numbers SetMeshAttributes gives
    // them; slot 1, the mesh normal, stays off. The vertex array remembers the buffer each pointer
    // was set with, so DrawBillboards only has to bind the array.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);

    d->white_ = std::make_shared<Texture2D>(2, 2, false);
    d->white_->Fill(Color::white());
    d->white_->Apply();
    // The hook is static and so shared by all handles: it lets them free GL objects without
    // knowing the device. There should be one device at a time, because destroying any device
    // clears it.
    GpuHandle::releaseHook = &ReleaseObjects;
    return d;
}

GpuDevice::~GpuDevice() {
    // Goes first, while the hook is still set and the context can still take deletes.
    white_.reset();
    for (Program* p : {&lit_, &litTextured_, &seeThrough_, &seeThroughTextured_, &cutout_, &skinned_,
                       &skinnedTextured_, &water_, &sky_, &billboard_})
        if (p->id) glDeleteProgram(p->id);
    for (Program& p : fading_)
        if (p.id) glDeleteProgram(p.id);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (billboardVao_) glDeleteVertexArrays(1, &billboardVao_);
    if (billboardVbo_) glDeleteBuffers(1, &billboardVbo_);
    if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
    if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
    if (dynamicIbo_) glDeleteBuffers(1, &dynamicIbo_);
    // Assets still alive keep their names; the context's teardown frees them.
    GpuHandle::releaseHook = nullptr;
}

// Compiles and links one variant, then looks up its uniforms. On a link failure the program stays
// in p.id for the destructor to delete.
bool GpuDevice::Build(Program& p, const char* vs, const char* fs, const char* defines, std::string* error) {
    // The version directive has to come before everything else in GLSL, so the defines go between
    // it and the source.
    const std::string head = std::string("#version 330 core\n") + defines;
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // A shader attached to a program is only marked for deletion and goes away with the program,
    // so nothing else has to keep track of v and f.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = log;
        return false;
    }
    auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    // Every program is asked for the full set. Names it does not use give -1, which the glUniform
    // calls ignore, so the checks for >= 0 elsewhere only save work.
    p.uViewProj = loc("uViewProj");
    p.uModel = loc("uModel");
    p.uNormalMat = loc("uNormalMat");
    p.uBones = loc("uBones");
    p.uMainTex = loc("uMainTex");
    p.uColor = loc("uColor");
    p.uUnlit = loc("uUnlit");
    p.uSeeThrough = loc("uSeeThrough");
    p.uFade = loc("uFade");
    p.uSunDir = loc("uSunDir");
    p.uSunColor = loc("uSunColor");
    p.uAmbSky = loc("uAmbSky");
    p.uAmbEquator = loc("uAmbEquator");
    p.uAmbGround = loc("uAmbGround");
    p.uCamPos = loc("uCamPos");
    p.uFog = loc("uFog");
    p.uFogColor = loc("uFogColor");
    p.uTime = loc("uTime");
    p.uWaveHeight = loc("uWaveHeight");
    p.uWaveSpeed = loc("uWaveSpeed");
    p.uHorizonColor = loc("uHorizonColor");
    p.uInvViewProj = loc("uInvViewProj");
    p.uSkyTint = loc("uSkyTint");
    p.uHorizon = loc("uHorizon");
    p.uGround = loc("uGround");
    p.uThickness = loc("uThickness");
    p.uExposure = loc("uExposure");
    p.uSunSize = loc("uSunSize");
    // A sampler's unit is part of the program's state, so it is set once here. It must agree with
    // the unit 0 that SetupMaterial passes to BindTexture.
    glUseProgram(p.id);
    if (p.uMainTex >= 0) glUniform1i(p.uMainTex, 0);
    glUseProgram(0);
    return true;
}

// Makes p the current program and brings its view uniforms up to date. current_ avoids repeated
// glUseProgram calls and must be reset by any code that changes the program behind its back.
void GpuDevice::Use(Program& p) {
    if (current_ != &p) {
        glUseProgram(p.id);
        current_ = &p;
    }
    // Uniform values stay with their program, so one upload per program and view is enough: after
    // SetView, the first draw with p sends the values and later ones return here, even if other
    // programs were used in between.
    if (p.viewSerial == viewSerial_) return;
    p.viewSerial = viewSerial_;
    const Matrix4x4 vp = view_.projection * view_.view;
    if (p.uViewProj >= 0) glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
    if (p.uSunDir >= 0) glUniform3fv(p.uSunDir, 1, glm::value_ptr(view_.sunDirection));
    if (p.uSunColor >= 0) glUniform3fv(p.uSunColor, 1, glm::value_ptr(view_.sunColor));
    if (p.uAmbSky >= 0) glUniform3fv(p.uAmbSky, 1, glm::value_ptr(view_.ambientSky));
    if (p.uAmbEquator >= 0) glUniform3fv(p.uAmbEquator, 1, glm::value_ptr(view_.ambientEquator));
    if (p.uAmbGround >= 0) glUniform3fv(p.uAmbGround, 1, glm::value_ptr(view_.ambientGround));
    if (p.uCamPos >= 0) glUniform3fv(p.uCamPos, 1, glm::value_ptr(view_.position));
    if (p.uFog >= 0) glUniform4fv(p.uFog, 1, glm::value_ptr(view_.fog));
    if (p.uFogColor >= 0) glUniform3fv(p.uFogColor, 1, glm::value_ptr(view_.fogColor));
    if (p.uTime >= 0) glUniform1f(p.uTime, view_.time);
    if (p.uSeeThrough >= 0) glUniform4fv(p.uSeeThrough, 1, glm::value_ptr(view_.seeThrough));
    if (p.uInvViewProj >= 0) {
        // Dropping the view's translation leaves only directions, so the sky does not shift as the
        // camera moves, and the inverse does not lose precision far from the origin.
        const Matrix4x4 rotOnly = view_.projection * Matrix4x4(glm::mat3(view_.view));
        glUniformMatrix4fv(p.uInvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(rotOnly)));
    }
}

void GpuDevice::SetView(const ViewParams& v) {
    view_ = v;
    // A new serial makes every program's stored one out of date, so each reloads its view uniforms
    // at its next Use.
    ++viewSerial_;
}

// Binds a render texture or, for null, the screen, limits drawing to rect and sets the state the
// draw methods start from. EnsureTarget has to run before the bind, because it ends with
// framebuffer 0 bound when it creates a target.
void GpuDevice::BeginTarget(RenderTexture* target, const Rect& rect, int screenW, int screenH) {
    int w = screenW, h = screenH;
    if (target) {
        EnsureTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpu().object[1]);
        w = target->width();
        h = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    targetW_ = w;
    targetH_ = h;
    const int x = static_cast<int>(std::lround(rect.x * static_cast<float>(w)));
    const int y = static_cast<int>(std::lround(rect.y * static_cast<float>(h)));
    // Rounded the same way as Camera::pixelWidth and pixelHeight, so the viewport's shape agrees
    // with the projection's aspect when the sizes match.
    const int rw = std::max(1, static_cast<int>(std::lround(rect.width * static_cast<float>(w))));
    const int rh = std::max(1, static_cast<int>(std::lround(rect.height * static_cast<float>(h))));
    glViewport(x, y, rw, rh);
    glScissor(x, y, rw, rh);
    // The viewport does not limit glClear but the scissor box does, so a camera covering half the
    // target leaves the other half alone.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal, not less, lets the sky pass at exactly the far depth that Clear writes.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed (+X right, +Z ahead): a face whose normal points at the viewer
    // reaches the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    current_ = nullptr;
}

void GpuDevice::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so with writes still off from a blended draw the depth
        // buffer would keep its old contents.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GpuDevice::EndTarget() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // No program is bound now, so the next Use must not take its cached one for current.
    current_ = nullptr;
}

// Fills whatever the opaque draws left uncovered with a single triangle made without vertex data.
// It belongs after them and before blended draws, which write no depth and would be painted over.
void GpuDevice::DrawSky(const Material& m) {
    Use(sky_);
    auto rgb = [&](const char* n) {
        Color c = m.GetColor(n);
        return Vector3(c.r, c.g, c.b);
    };
    glUniform3fv(sky_.uSkyTint, 1, glm::value_ptr(rgb("_SkyTint")));
    glUniform3fv(sky_.uHorizon, 1, glm::value_ptr(rgb("_HorizonColor")));
    glUniform3fv(sky_.uGround, 1, glm::value_ptr(rgb("_GroundColor")));
    glUniform1f(sky_.uThickness,
                m.HasFloat("_AtmosphereThickness") ? m.GetFloat("_AtmosphereThickness") : 1.f);
    glUniform1f(sky_.uExposure, m.HasFloat("_Exposure") ? m.GetFloat("_Exposure") : 1.f);
    glUniform1f(sky_.uSunSize, m.HasFloat("_SunSize") ? m.GetFloat("_SunSize") : 0.04f);
    // At the far plane with the depth test on: drawn only where nothing else was.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the full-view triangle winds the other way round
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++drawCalls;
    ++triangles;
}

// Describes GpuVertex to the vertex array and vertex buffer bound at the time, so both must be
// bound first. The slot numbers have to agree with the mesh shader's inputs.
void GpuDevice::SetMeshAttributes() {
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalized, so a byte of 255 reaches the shader as 1.0. Weights in slot 5 work the same way,
    // while bone indices in slot 4 stay integers.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<void*>(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, weights)));
}

// Leaves the mesh's vertex array bound, uploading its data first if the handle is new or the
// mesh's version has moved on.
void GpuDevice::BindMesh(const Mesh& mesh) {
    GpuHandle& h = mesh.gpu();
    if (h.kind == GpuHandle::MeshBuffers && h.version == mesh.version() && h.object[0]) {
        glBindVertexArray(h.object[0]);
        return;
    }
    if (h.object[0] == 0) {
        h.kind = GpuHandle::MeshBuffers;
        glGenVertexArrays(1, &h.object[0]);
        glGenBuffers(1, &h.object[1]);
        glGenBuffers(1, &h.object[2]);
        glBindVertexArray(h.object[0]);
        glBindBuffer(GL_ARRAY_BUFFER, h.object[1]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.object[2]);
        SetMeshAttributes();
    } else {
        // A vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer has to be bound again before the upload.
        glBindVertexArray(h.object[0]);
        glBindBuffer(GL_ARRAY_BUFFER, h.object[1]);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    const auto& bw = mesh.boneWeights();
    std::vector<GpuVertex> data(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        GpuVertex& g = data[i];
        g.pos[0] = v[i].x, g.pos[1] = v[i].y, g.pos[2] = v[i].z;
        // Streams may be missing or shorter than the positions. The gaps get an upward normal,
        // zero uv, white and a default bone weight, so the layout is the same for every mesh.
        Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
        g.normal[0] = nn.x, g.normal[1] = nn.y, g.normal[2] = nn.z;
        Vector2 t = i < uv.size() ? uv[i] : Vector2(0.f);
        g.uv[0] = t.x, g.uv[1] = t.y;
        Color col = i < c.size() ? c[i] : Color::white();
        g.color[0] = Byte(col.r), g.color[1] = Byte(col.g), g.color[2] = Byte(col.b),
        g.color[3] = Byte(col.a);
        BoneWeight w = i < bw.size() ? bw[i] : BoneWeight{};
        // Clamped to the size of the shader's bone array, so a bad index picks the first or last
        // bone instead of reading past the array.
        auto bone = [](int b) { return static_cast<std::uint8_t>(std::clamp(b, 0, shaders::MAX_BONES - 1)); };
        g.bones[0] = bone(w.boneIndex0), g.bones[1] = bone(w.boneIndex1);
        g.bones[2] = bone(w.boneIndex2), g.bones[3] = bone(w.boneIndex3);
        g.weights[0] = Byte(w.weight0), g.weights[1] = Byte(w.weight1);
        g.weights[2] = Byte(w.weight2), g.weights[3] = Byte(w.weight3);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
                 GL_STATIC_DRAW);
    // All submeshes share this one index buffer; DrawMesh finds its part by adding up the lengths
    // of the submeshes before it, so they must lie here in that order.
    std::vector<std::uint32_t> idx = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    h.version = mesh.version();
}

// Puts a texture on a unit, with the small white one standing in for null. The unit is made active
// first because TextureName may itself bind the texture in order to upload it.
void GpuDevice::BindTexture(Texture* t, int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!t) t = white_.get();
    if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
        EnsureTarget(*rt);
        glBindTexture(GL_TEXTURE_2D, rt->gpu().object[0]);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, TextureName(*t));
}

// Returns the GL name of an up-to-date texture, or 0 for a type it does not know. An upload
// changes the binding of whichever unit is active.
std::uint32_t GpuDevice::TextureName(Texture& t) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&t)) {
        EnsureTarget(*rt);
        return rt->gpu().object[0];
    }
    auto* tex = dynamic_cast<Texture2D*>(&t);
    if (!tex) return 0;
    GpuHandle& h = tex->gpu();
    if (h.object[0] && h.version == tex->version()) return h.object[0];
    if (!h.object[0]) {
        h.kind = GpuHandle::Texture;
        glGenTextures(1, &h.object[0]);
    }
    glBindTexture(GL_TEXTURE_2D, h.object[0]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->data());
    const bool mips = tex->mipmaps() && tex->filterMode != FilterMode::Point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter is chosen only when the levels exist. Otherwise the texture would be
    // incomplete and sample as black, so textures without mipmaps use plain linear or nearest
    // filtering.
    GLint minF = GL_LINEAR, magF = GL_LINEAR;
    if (tex->filterMode == FilterMode::Point)
        minF = magF = GL_NEAREST;
    else if (mips)
        minF = tex->filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
    const GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    h.version = tex->version();
    return h.object[0];
}

// Creates the colour texture, framebuffer and optional depth buffer, or creates them anew after a
// change of size.
void GpuDevice::EnsureTarget(RenderTexture& rt) {
    GpuHandle& h = rt.gpu();
    // Width and height packed into one number: 800 x 600 gives 800 * 65536 + 600 = 52429400. Sizes
    // stay distinct as long as the height is below 65536.
    const std::int64_t size = static_cast<std::int64_t>(rt.width()) * 65536 + rt.height();
    if (h.object[1] && h.size == size) return;
    ReleaseObjects(h);
    h.kind = GpuHandle::RenderTarget;
    h.size = size;
    glGenTextures(1, &h.object[0]);
    glBindTexture(GL_TEXTURE_2D, h.object[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &h.object[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, h.object[1]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h.object[0], 0);
    if (rt.depth() > 0) {
        glGenRenderbuffers(1, &h.object[2]);
        glBindRenderbuffer(GL_RENDERBUFFER, h.object[2]);
        // A depth setting above 16 bits gets 24 bits plus stencil, and the attachment point below
        // has to follow the same choice.
        glRenderbufferStorage(GL_RENDERBUFFER, rt.depth() > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                              rt.width(), rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  rt.depth() > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, h.object[2]);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError(fmt::format("RenderTexture '{}' ({}x{}): the driver refused the render target",
                                    rt.name, rt.width(), rt.height()));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Replaces the shared vertex and index data that later DrawDynamic calls take their ranges from. A
// second upload discards the first, so draws meant for the old data have to be issued before it.
void GpuDevice::UploadDynamic(const std::vector<GpuVertex>& vertices,
                              const std::vector<std::uint32_t>& indices) {
    if (!dynamicVao_) {
        glGenVertexArrays(1, &dynamicVao_);
        glGenBuffers(1, &dynamicVbo_);
        glGenBuffers(1, &dynamicIbo_);
        glBindVertexArray(dynamicVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
        SetMeshAttributes();
    }
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // Once per camera: refilling a buffer that queued draws still read makes a software driver
    // finish those draws first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

void GpuDevice::DrawDynamic(std::size_t firstIndex, std::size_t indexCount, const Material& m) {
    if (indexCount == 0 || !dynamicVao_) return;
    Program& p = SetupMaterial(m, false, false);
    // Identity matrices, because the dynamic vertices are already in world space. They must be
    // sent each time, since the program may still hold the last mesh's matrix.
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(Matrix4x4(1.f)));
    glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.f)));
    glBindVertexArray(dynamicVao_);
    // The offset counts bytes: a range that begins at index 300 starts at 300 * 4 = 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    ++drawCalls;
    triangles += static_cast<int>(indexCount / 3);
}

// Picks the program for a material, then sets blending, depth writes and the material's uniforms,
// and returns it so the caller can add its matrices.
GpuDevice::Program& GpuDevice::SetupMaterial(const Material& m, bool water, bool skinned, float fade) {
    // Untextured materials (the ground, painted props) skip the texture fetch altogether.
    const bool textured = m.mainTexture() != nullptr;
    const bool blended = m.renderQueue >= Material::TRANSPARENT_QUEUE;
    // Only blended pictures and see-through props pay for the discard (it stops early depth
    // writes).
    const bool seeThrough = m.seeThrough && !blended;
    // Blended and water materials ignore fade, and a fade of 1 stays with the ordinary programs.
    const bool fading = fade < 1.f && !water && !blended;
    // The first match wins: a fading or skinned object loses its see-through effect, as those
    // programs are built without it. Skinned and textured while fading gives index 2 + 1 = 3.
    Program& p = fading       ? fading_[(skinned ? 2 : 0) + (textured ? 1 : 0)]
                 : water      ? water_
                 : skinned    ? (textured ? skinnedTextured_ : skinned_)
                 : seeThrough ? (textured ? seeThroughTextured_ : seeThrough_)
                              : (textured ? (blended ? cutout_ : litTextured_) : lit_);
    Use(p);
    const std::string& shader = m.shader();
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target's alpha builds up as coverage: 0.5 drawn over 1
        // gives 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces still test depth but do not write it, so they cannot hide others drawn
        // later behind them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const Color c = m.color();
    glUniform4f(p.uColor, c.r, c.g, c.b, c.a);
    if (fading) glUniform1f(p.uFade, std::max(fade, 0.f));
    if (water) {
        const Color hc = m.GetColor("_HorizonColor");
        glUniform4f(p.uHorizonColor, hc.r, hc.g, hc.b, hc.a);
        glUniform1f(p.uWaveHeight, m.GetFloat("_WaveHeight"));
        glUniform1f(p.uWaveSpeed, m.HasFloat("_WaveSpeed") ? m.GetFloat("_WaveSpeed") : 1.f);
    } else {
        glUniform1f(p.uUnlit, shader == "Unlit" || shader == "Particles" ? 1.f : 0.f);
        if (textured) BindTexture(m.mainTexture().get(), 0);
    }
    return p;
}

// Draws one submesh, and does nothing for an index out of range or a submesh without triangles.
// Water ignores bones.
void GpuDevice::DrawMesh(const Mesh& mesh, int submesh, const Material& m, const Matrix4x4& model,
                         const std::vector<Matrix4x4>* bones, float fade) {
    if (submesh < 0 || submesh >= mesh.subMeshCount() || mesh.GetTriangles(submesh).empty()) return;
    const bool water = m.shader() == "Water";
    const bool skinned = bones && !water && !bones->empty();
    Program& p = SetupMaterial(m, water, skinned, fade);
    if (skinned) {
        // Bones beyond the shader's limit are not sent. The model matrix is not sent either when
        // skinning, so the bone matrices have to place the mesh in the world themselves.
        const int n = std::min(static_cast<int>(bones->size()), shaders::MAX_BONES);
        glUniformMatrix4fv(p.uBones, n, GL_FALSE, glm::value_ptr((*bones)[0]));
    } else {
        glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(model));
        if (p.uNormalMat >= 0) {
            // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,
            // 1, 1) scales normals by (0.5, 1, 1).
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(nm));
        }
    }
    BindMesh(mesh);
    std::size_t offset = 0;
    // If submesh 0 has 36 indices, submesh 1 starts at index 36, which is byte 144.
    for (int s = 0; s < submesh; ++s) offset += mesh.GetTriangles(s).size();
    const auto count = static_cast<GLsizei>(mesh.GetTriangles(submesh).size());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(offset * sizeof(std::uint32_t)));
    ++drawCalls;
    triangles += count / 3;
}

// Draws ready-made triangles, three vertices each, blended and visible from both sides. They are
// not sorted here, so they blend in the order given.
void GpuDevice::DrawBillboards(const std::vector<BillboardVertex>& tris) {
    if (tris.empty()) return;
    Use(billboard_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    const std::size_t bytes = tris.size() * sizeof(BillboardVertex);
    if (bytes > billboardCapacity_) {
        // Reserves twice what is needed so a slowly growing effect does not reallocate every
        // frame: 10000 bytes reserve 20000, and a later 15000 fit without a new allocation.
        billboardCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), tris.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tris.size()));
    // Puts back the state BeginTarget set, because DrawSky and SetupMaterial do not set all of it
    // themselves; SetupMaterial leaves culling alone.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++drawCalls;
    triangles += static_cast<int>(tris.size() / 3);
}

// Copies a rectangle of the target, or of the screen for null, into out. Rows come from the bottom
// up, with r.x and r.y counted from the lower left. An empty rectangle returns false and leaves
// out as it was.
bool GpuDevice::ReadPixels(RenderTexture* target, const RectInt& r, std::vector<Color32>& out) {
    if (r.width <= 0 || r.height <= 0) return false;
    if (target) EnsureTarget(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->gpu().object[1] : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    out.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    glReadPixels(r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Ends with the screen's framebuffer bound, so drawing into a render texture afterwards needs
    // a new BeginTarget.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
