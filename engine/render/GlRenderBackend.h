#pragma once
// The OpenGL backend: desktop GL 3.3 core or GLES 3.0, functions through libepoxy. It
// needs the context current on this thread for its whole life (the platform's display
// makes it). Frames are drawn into an offscreen target the size of the screen; the
// display copies that to the window (scaled if the window differs) and screenshots read
// it back, so a screenshot always shows the last complete frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace ef {

class GlRenderBackend final : public RenderBackend {
public:
    /// Compiles the programs in the current context; null (with a logged error) when the
    /// context cannot run them. `gles` selects the GLSL ES header.
    static std::shared_ptr<GlRenderBackend> Create(bool gles);
    ~GlRenderBackend() override;

    bool HasGraphics() const override { return true; }
    bool IsGles() const { return _gles; }
    /// The context's version and renderer, for the log.
    const std::string& Description() const { return _description; }

    /// Copies the last frame into the window's framebuffer (of the given pixel size);
    /// call before swapping buffers.
    void PresentToWindow(int drawableWidth, int drawableHeight);
    /// The last frame's pixels, RGBA8, top row first. False before the first frame.
    bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// The last frame as a PNG file; false (logged) when it cannot be written.
    bool WritePng(const std::string& path);
    /// The context was lost: forget every GL object without calling GL again.
    void ContextLost();
    /// The context is about to be destroyed (and is still current): free the GL objects
    /// now. The backend draws nothing afterwards; meshes and textures it uploaded keep
    /// their CPU data.
    void Shutdown();
    bool IsShutDown() const { return !_alive; }

    struct Programs;

protected:
    void DoBeginFrame(Vector2 screenSize) override;
    void DoBeginCamera(const CameraView& camera, const LightingSetup& lighting) override;
    void DoSetMaterial(const Material& material, bool shaderChanged) override;
    std::unique_ptr<GpuMesh> DoCreateMesh(int vertexCapacity, int indexCapacity) override;
    void DoUpdateMesh(GpuMesh& gpu, const Mesh& mesh, bool indices) override;
    void DoDrawMesh(const GpuMesh& gpu, const GpuMesh::Range& range, const Matrix4& model) override;
    void DoDrawOverlay(const OverlayBatch& overlay) override;
    void DoEndFrame() override;
    std::unique_ptr<GpuResource> DoCreateTexture(const Texture& texture) override;
    void DoUploadTexture(GpuResource& gpu, const Texture& texture, const Texture::Region& region) override;

private:
    explicit GlRenderBackend(bool gles);
    bool Init();
    void EnsureTarget(int width, int height);
    void ReleaseTarget();
    void BindTexture(const Texture* texture);

    bool _gles;
    std::shared_ptr<int> _alive;  ///< GL objects made here hold a weak copy
    std::unique_ptr<Programs> _programs;
    unsigned _fbo = 0, _colorBuffer = 0, _depthBuffer = 0;
    int _targetWidth = 0, _targetHeight = 0;
    bool _frameDrawn = false;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    size_t _overlayCapacity = 0;
    std::vector<float> _scratch;
    const Shader* _currentShader = nullptr;
    Matrix4 _viewProjection{1};
    LightingSetup _lighting;
    bool _reportedError = false;
    std::string _description;
};

}  // namespace ef
