/*
 * Turns the renderer's calls into OpenGL state changes and draws. A frame begins by sizing and
 * clearing the offscreen target; each camera then stores its matrix and lights, a material picks a
 * scene program and uploads those values when needed, and meshes draw with the program that is
 * current. The overlay follows with its own program. _currentShader and Programs::current cache
 * what is bound and are cleared together when a frame, a camera or the overlay makes them stale.
 * _alive stands for the context: once it is reset, drawing calls return at once and resource
 * destructors leave GL alone.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace ef {

// ---------------------------------------------------------------------------------------
// [SECTION] Shaders: written once in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00; the version line (and the ES precision line) is put in front at compile time.

namespace {

// The attribute locations here must match the Attribute calls in DoCreateMesh. Normals go through
// their own matrix because the model matrix would tilt them under uneven scaling.
const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// One source serves both scene programs: Link puts "#define LIT 1" in front for the lit one. Light
// directions say where light travels, so they are negated to point back at its source. The ambient
// mix gives uAmbient at n.y = 1, uGroundAmbient at n.y = −1 and an even blend at n.y = 0. Back
// faces flip their normal so that two-sided surfaces are lit on the side being seen.
const char* kSceneFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFillDirection;
uniform float uFill;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUV);
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky above, the floor's bounce below: every face gets light by the way it faces.
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    // The fill shines from opposite the key, so faces turned from the key are not black.
    float fill = uFill * max(dot(n, -uFillDirection), 0.0);
    base.rgb *= ambient + uLightColor * (diffuse + fill);
#endif
    fragColor = base;
}
)";

// Positions are in target pixels with y going up: on an 800-pixel-wide target x = 0 maps to −1,
// 400 to 0 and 800 to 1.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to free for a failed stage.
GLuint Compile(GLenum stage, const std::string& source, const char* what) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " shader does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns a linked program the caller owns, or 0 with the reason logged. The header goes first
// because GLSL wants the version line before any other code, and the defines follow it so that
// they reach both stages.
GLuint Link(bool gles, const char* vertex, const char* fragment, const char* defines, const char* what) {
    const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, header + defines + vertex, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + defines + fragment, what);
    // Both stages are compiled before this test, so errors in both get logged; a stage that did
    // compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion; GL frees them together with the program, so
    // the program is their sole owner from here on.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL: the ") + what + " program does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Uniform locations of one scene program. A location stays −1 when the program does not use that
// uniform, as with the light values in the unlit one, and GL silently ignores writes to −1. That
// lets DoSetMaterial upload the same list to either program.
struct SceneProgram {
    GLuint id = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, texture = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, groundAmbient = -1, fillDirection = -1, fill = -1;
    // Needs a successfully linked id. Locations belong to one program, so lit and unlit each look
    // up their own.
    void Locate() {
        model = glGetUniformLocation(id, "uModel");
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
        color = glGetUniformLocation(id, "uColor");
        texture = glGetUniformLocation(id, "uTexture");
        lightDirection = glGetUniformLocation(id, "uLightDirection");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        groundAmbient = glGetUniformLocation(id, "uGroundAmbient");
        fillDirection = glGetUniformLocation(id, "uFillDirection");
        fill = glGetUniformLocation(id, "uFill");
    }
};

/// GL objects delete themselves only while their context lives.
struct GlMesh final : GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Expired when the context is gone, and also when no context was alive at creation. In both
    // cases the destructor must not call GL, since the names could by then belong to objects of
    // another context.
    std::weak_ptr<int> alive;
    ~GlMesh() override {
        if (alive.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GlTexture final : GpuResource {
    GLuint id = 0;
    std::weak_ptr<int> alive;
    ~GlTexture() override {
        if (!alive.expired()) glDeleteTextures(1, &id);
    }
};

// The interleaved layout must agree in three places: this count, the Attribute offsets in
// DoCreateMesh and the order written in DoUpdateMesh. Twelve floats make 48 bytes a vertex.
constexpr int kSceneFloats = 12;  // position 3, normal 3, uv 2, colour 4
constexpr int kOverlayFloats = 8;  // position 2, uv 2, colour 4

// Records one float attribute in the bound VAO, reading from the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound first. Stride and offset are given in floats: the scene UV
// at offset 6 with stride 12 becomes byte 24 of every 48.
void Attribute(GLuint index, int size, int stride, int offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
}

/// Where the fill light travels: level with the horizon, against the key's way. A key
/// straight down leaves no side to fill from; the fill then lights faces turned down.
Vector3 FillDirection(const Vector3& key) {
    // Dropping y and negating the rest turns a key of (0.6, −0.8, 0) into (−0.6, 0, 0), which
    // normalises to (−1, 0, 0). The length test avoids dividing by nearly zero when the key is
    // close to vertical.
    Vector3 level(-key.x, 0, -key.z);
    float length = glm::length(level);
    return length > 1e-4f ? level / length : Vector3(0, 1, 0);
}

}  // namespace

// The three programs and the scene program in use. current points at lit or unlit, and is null
// when neither is known to be bound with this camera's uniforms.
struct GlRenderBackend::Programs {
    SceneProgram lit, unlit;
    GLuint overlay = 0;
    GLint overlayScreen = -1, overlayTexture = -1;
    SceneProgram* current = nullptr;
};

// ---------------------------------------------------------------------------------------
// [SECTION] Life

std::shared_ptr<GlRenderBackend> GlRenderBackend::Create(bool gles) {
    // The constructor is private, so make_shared cannot reach it. If Init fails, dropping b runs
    // Shutdown, which frees whatever was already made.
    std::shared_ptr<GlRenderBackend> b(new GlRenderBackend(gles));
    if (!b->Init()) return nullptr;
    return b;
}

// The value held by _alive does not matter, only its ownership: the backend keeps the single
// strong reference, so resetting it expires every weak copy in meshes and textures at once.
GlRenderBackend::GlRenderBackend(bool gles) : _gles(gles), _alive(std::make_shared<int>(0)), _programs(new Programs) {}

// Must run with the context current. All three programs are built before checking, so one run logs
// every program that fails.
bool GlRenderBackend::Init() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _description = std::string(version ? version : "unknown GL") + " on " + (renderer ? renderer : "unknown renderer");
    Programs& p = *_programs;
    p.lit.id = Link(_gles, kSceneVertex, kSceneFragment, "#define LIT 1\n", "lit");
    p.unlit.id = Link(_gles, kSceneVertex, kSceneFragment, "", "unlit");
    p.overlay = Link(_gles, kOverlayVertex, kOverlayFragment, "", "overlay");
    if (!p.lit.id || !p.unlit.id || !p.overlay) return false;
    p.lit.Locate();
    p.unlit.Locate();
    p.overlayScreen = glGetUniformLocation(p.overlay, "uScreen");
    p.overlayTexture = glGetUniformLocation(p.overlay, "uTexture");

    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    // The VAO remembers the buffer's name and layout, not its storage, so DoDrawOverlay can
    // reallocate the buffer later without repeating this setup.
    Attribute(0, 2, kOverlayFloats, 0);
    Attribute(1, 2, kOverlayFloats, 2);
    Attribute(2, 4, kOverlayFloats, 4);
    glBindVertexArray(0);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::Error("GL: error " + std::to_string(e) + " while setting up the renderer");
        return false;
    }
    return true;
}

GlRenderBackend::~GlRenderBackend() { Shutdown(); }

// Runs at most once, and does nothing after ContextLost, because both end with _alive empty. The
// deletes need the context current, so _alive is reset only after them. Meshes and textures that
// outlive this call then skip their own deletes.
void GlRenderBackend::Shutdown() {
    if (!_alive) return;
    Programs& p = *_programs;
    for (GLuint id : {p.lit.id, p.unlit.id, p.overlay})
        if (id) glDeleteProgram(id);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
    ReleaseTarget();
    _alive.reset();
}

void GlRenderBackend::ContextLost() {
    // Meshes and textures keep their CPU data and rebuild their GPU copies in whatever
    // backend draws them next.
    _alive.reset();
    // The names are zeroed without deleting anything, since their objects went with the context.
    // Clearing _frameDrawn as well leaves no frame to read back.
    _fbo = _colorBuffer = _depthBuffer = 0;
    _targetWidth = _targetHeight = 0;
    _frameDrawn = false;
}

// Zeroing the names and sizes makes a second call harmless and forces EnsureTarget to build a new
// target.
void GlRenderBackend::ReleaseTarget() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    _fbo = _colorBuffer = _depthBuffer = 0;
    _targetWidth = _targetHeight = 0;
}

// Rebuilds the target only when the size changes. Sizes are raised to at least 1 because a
// framebuffer with a zero-sized attachment is incomplete. Contents are undefined after a rebuild,
// so DoBeginFrame clears right after this call.
void GlRenderBackend::EnsureTarget(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_fbo && width == _targetWidth && height == _targetHeight) return;
    ReleaseTarget();
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_colorBuffer);
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: the " + std::to_string(width) + "x" + std::to_string(height) + " frame target is incomplete");
    _targetWidth = width;
    _targetHeight = height;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Frame and cameras

void GlRenderBackend::DoBeginFrame(Vector2 screenSize) {
    if (!_alive) return;

    EnsureTarget(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _targetWidth, _targetHeight);
    // glClear obeys both the scissor rectangle and the depth mask, and earlier drawing may have
    // left either one restrictive, so both are opened before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise front faces: the left-handed world's convention (see Mesh.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    _currentShader = nullptr;
    _programs->current = nullptr;
}

// Stores the camera's values rather than uploading them, since no scene program has been chosen
// yet; DoSetMaterial uploads them on first use.
void GlRenderBackend::DoBeginCamera(const CameraView& camera, const LightingSetup& lighting) {
    if (!_alive) return;

    glViewport(camera.viewportX, camera.viewportY, camera.viewportWidth, camera.viewportHeight);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) {
        // Only the camera's rectangle: a second camera must not wipe the first's.
        glEnable(GL_SCISSOR_TEST);
        glScissor(camera.viewportX, camera.viewportY, camera.viewportWidth, camera.viewportHeight);
        // The last material may have turned depth writes off, which would make the depth clear do
        // nothing.
        glDepthMask(GL_TRUE);
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }
    _viewProjection = camera.viewProjection;
    _lighting = lighting;
    // Uniforms live in the program, so without this reset a second camera using the same program
    // would draw with the first one's matrix and lights.
    _currentShader = nullptr;
    _programs->current = nullptr;
}

// A null texture becomes the white one, which leaves the colour unchanged when the shader
// multiplies by it. The bind comes after PrepareTexture because creating or uploading a texture
// changes the binding.
void GlRenderBackend::BindTexture(const Texture* texture) {
    const Texture& t = texture ? *texture : *Texture::White();
    auto* gpu = static_cast<GlTexture*>(PrepareTexture(t));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu ? gpu->id : 0);
}

// Works in three layers, from rarest to most frequent change: program and camera uniforms, then
// the shader's blend, depth and cull state, then the material's colour and texture. Two lit
// shaders that differ only in blending share a program, so switching between them skips the
// uniform uploads.
void GlRenderBackend::DoSetMaterial(const Material& material, bool shaderChanged) {
    if (!_alive) return;

    const Shader& shader = material.GetShader();
    Programs& p = *_programs;
    if (shaderChanged || _currentShader != &shader) {
        SceneProgram& program = shader.IsLit() ? p.lit : p.unlit;
        if (p.current != &program) {
            glUseProgram(program.id);
            p.current = &program;
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
            glUniform1i(program.texture, 0);
            const Vector3 light = Vector3(_lighting.color.r, _lighting.color.g, _lighting.color.b) * _lighting.intensity;
            glUniform3fv(program.lightDirection, 1, glm::value_ptr(_lighting.direction));
            glUniform3fv(program.lightColor, 1, glm::value_ptr(light));
            glUniform3f(program.ambient, _lighting.ambient.r, _lighting.ambient.g, _lighting.ambient.b);
            const Color& ground = _lighting.groundAmbient;
            glUniform3f(program.groundAmbient, ground.r, ground.g, ground.b);
            const Vector3 fillDirection = FillDirection(_lighting.direction);
            glUniform3fv(program.fillDirection, 1, glm::value_ptr(fillDirection));
            glUniform1f(program.fill, _lighting.fill);
        }
        switch (shader.Blend()) {
            case BlendMode::Opaque: glDisable(GL_BLEND); break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that coverage adds up properly: source 0.5 over
                // destination 1 gives 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds colour weighted by source alpha and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
        glDepthMask(shader.WritesDepth() ? GL_TRUE : GL_FALSE);
        if (shader.CullsBackFaces()) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        _currentShader = &shader;
    }
    const Color& c = material.GetColor();
    // Set on every call, because materials sharing a shader can differ here. p.current cannot be
    // null at this point: it is cleared only together with _currentShader, and a null
    // _currentShader sends control through the block above.
    glUniform4f(p.current->color, c.r, c.g, c.b, c.a);
    BindTexture(material.GetMainTexture().get());
}

// ---------------------------------------------------------------------------------------
// [SECTION] Meshes

std::unique_ptr<GpuMesh> GlRenderBackend::DoCreateMesh(int vertexCapacity, int indexCapacity) {
    auto m = std::make_unique<GlMesh>();
    if (!_alive) return m;  // a dead context: an empty copy that frees nothing
    m->alive = _alive;
    glGenVertexArrays(1, &m->vao);
    glGenBuffers(1, &m->vbo);
    glGenBuffers(1, &m->ibo);
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    // Widening before the multiplication keeps large vertex counts from overflowing int.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity) * kSceneFloats * sizeof(float), nullptr,
                 GL_DYNAMIC_DRAW);
    // The index buffer binding is part of the VAO, so it has to be made while the VAO is bound;
    // DoUpdateMesh and DoDrawMesh rely on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity) * sizeof(std::uint32_t), nullptr,
                 GL_DYNAMIC_DRAW);
    Attribute(0, 3, kSceneFloats, 0);
    Attribute(1, 3, kSceneFloats, 3);
    Attribute(2, 2, kSceneFloats, 6);
    Attribute(3, 4, kSceneFloats, 8);
    glBindVertexArray(0);
    return m;
}

// Packs the separate vertex arrays into the interleaved layout and uploads them whole. An empty
// normal, UV or colour array gets a default, but one that is not empty must cover every vertex, as
// it is read by the same index. Pass indices as false to leave the index buffer untouched.
void GlRenderBackend::DoUpdateMesh(GpuMesh& gpu, const Mesh& mesh, bool indices) {
    if (!_alive) return;

    auto& m = static_cast<GlMesh&>(gpu);
    const auto& pos = mesh.GetVertices();
    const auto& nrm = mesh.GetNormals();
    const auto& uv = mesh.GetUVs();
    const auto& col = mesh.GetColors();
    const size_t n = pos.size();
    // Shared with the overlay and kept between calls, so its memory is reused once it has grown.
    _scratch.resize(n * kSceneFloats);
    float* out = _scratch.data();
    for (size_t i = 0; i < n; ++i, out += kSceneFloats) {
        const Vector3 nn = nrm.empty() ? Vec3::Up : nrm[i];
        const Vector2 t = uv.empty() ? Vector2(0) : uv[i];
        const Color c = col.empty() ? Color::White() : col[i];
        const float v[kSceneFloats] = {pos[i].x, pos[i].y, pos[i].z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::memcpy(out, v, sizeof v);
    }
    // The VAO keeps the index buffer binding; binding it first keeps that intact.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data());
    if (indices) {
        GLintptr offset = 0;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& tri = mesh.GetTriangles(s);
            const auto bytes = static_cast<GLsizeiptr>(tri.size() * sizeof(std::uint32_t));
            if (bytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, bytes, tri.data());
            // Submeshes lie back to back: if the first has 6 indices, it fills 24 bytes and the
            // second starts at index 6, byte 24.
            offset += bytes;
        }
    }
    glBindVertexArray(0);
}

void GlRenderBackend::DoDrawMesh(const GpuMesh& gpu, const GpuMesh::Range& range, const Matrix4& model) {
    if (!_alive) return;

    SceneProgram* program = _programs->current;
    // No material has been set since the last camera, frame start or overlay, so there is no
    // program to draw with.
    if (!program) return;
    const auto& m = static_cast<const GlMesh&>(gpu);
    // The inverse transpose keeps normals perpendicular to their surface: with a scale of (2, 1,
    // 1), a normal (1, 1, 0) becomes (0.5, 1, 0). The shader restores unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glBindVertexArray(m.vao);
    // range.first counts indices, while GL wants a byte offset into the bound index buffer, so 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    _frameDrawn = true;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Textures

std::unique_ptr<GpuResource> GlRenderBackend::DoCreateTexture(const Texture& texture) {
    auto t = std::make_unique<GlTexture>();
    if (!_alive) return t;
    t->alive = _alive;
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void GlRenderBackend::DoUploadTexture(GpuResource& gpu, const Texture& texture, const Texture::Region& r) {
    if (!_alive) return;

    auto& t = static_cast<GlTexture&>(gpu);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // The filter is applied before the empty-region return, so a filter change takes effect even
    // with no pixels to send.
    const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (r.Empty()) return;
    // Texture rows are stored top first and uploaded in that order, so texture
    // coordinate v = 0 samples the top row, as Texture.h promises.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Lets GL cut the region out of the full image without a copy. With a width of 256 and a
    // region at (8, 2), reading starts at pixel 2 × 256 + 8 = 520, byte 2080.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels());
    // This unpack state is global, so it is put back to keep later uploads from skipping pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

// ---------------------------------------------------------------------------------------
// [SECTION] Overlay

void GlRenderBackend::DoDrawOverlay(const OverlayBatch& overlay) {
    if (!_alive) return;

    const auto& verts = overlay.Vertices();
    _scratch.resize(verts.size() * kOverlayFloats);
    float* out = _scratch.data();
    for (const auto& v : verts) {
        const float f[kOverlayFloats] = {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a};
        std::memcpy(out, f, sizeof f);
        out += kOverlayFloats;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _targetWidth, _targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_programs->overlay);
    glUniform2f(_programs->overlayScreen, float(_targetWidth), float(_targetHeight));
    glUniform1i(_programs->overlayTexture, 0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    const size_t bytes = _scratch.size() * sizeof(float);
    // Storage grows by half more than needed so that small increases do not reallocate: 6 vertices
    // take 192 bytes and reserve 288, which still fits 9 vertices.
    if (bytes > _overlayCapacity) {
        _overlayCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_overlayCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _scratch.data());
    for (const auto& c : overlay.Commands()) {
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects negative scissor sizes and would keep the previous rectangle; zero draws
            // nothing, as an empty clip should.
            glScissor(c.scissor->x, c.scissor->y, std::max(c.scissor->width, 0), std::max(c.scissor->height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(c.texture.get());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    // The overlay replaced the program, blend, depth-write and cull state, so the next material
    // must set all of it again.
    _currentShader = nullptr;
    _programs->current = nullptr;
    _frameDrawn = true;
}

void GlRenderBackend::DoEndFrame() {
    if (!_alive) return;

    // Counts a frame that was cleared but had nothing drawn in it as readable too.
    _frameDrawn = true;
    if (GLenum e = glGetError(); e != GL_NO_ERROR && !_reportedError) {
        // Once: a broken state would otherwise flood the log every frame.
        Log::Error("GL: error " + std::to_string(e) + " during the frame");
        _reportedError = true;
    }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Presenting and reading back

void GlRenderBackend::PresentToWindow(int drawableWidth, int drawableHeight) {
    if (!_alive) return;

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Before the first frame there is no target to copy, so the window is cleared to black.
    if (!_fbo) {
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    const bool same = drawableWidth == _targetWidth && drawableHeight == _targetHeight;
    // At equal sizes nearest filtering copies pixels exactly; otherwise linear filtering smooths
    // the scaling.
    glBlitFramebuffer(0, 0, _targetWidth, _targetHeight, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

// On false the output arguments are left untouched. On success rgba is resized to width × height ×
// 4 bytes.
bool GlRenderBackend::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!_alive) return false;

    if (!_fbo || !_frameDrawn) return false;
    width = _targetWidth;
    height = _targetHeight;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads bottom row first; images are stored top row first.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
    return true;
}

bool GlRenderBackend::WritePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadLastFrame(rgba, w, h)) {
        Log::Error("Cannot write screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    // The frame's alpha is what blending left behind; a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("Cannot write screenshot " + path + ": the file cannot be written");
        return false;
    }
    return true;
}

}  // namespace ef
