#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/gfx/Art.h"
#include "engine/gfx/DebugDraw.h"
#include "engine/gfx/Png.h"

struct SDL_Renderer;

namespace engine {

class Painter;
struct View;

class Engine;

/// The play field: 4.5 x 8 units at 32 art pixels a unit, origin at its centre, y up.
namespace Field {
constexpr int kArtPerUnit = 32;
constexpr int kWidth = 144;  // art pixels
constexpr int kHeight = 256;
constexpr float kHalfWidth = 2.25f;  // units
constexpr float kHalfHeight = 4;
}  // namespace Field

/// Whether an OpenGL renderer string (GL_RENDERER) names a driver that rasterises on the CPU.
bool SoftwareGl(std::string_view glRenderer);

/// Where the play field sits on the output, in output pixels. Below it may lie a strip of
/// whole art rows, drawn at the field's scale, that holds the UI anchored to the screen's
/// bottom edge (ScreenAnchor).
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // the field
    int stripRows = 0;               // art rows drawn below the field; 0: no strip
    int sideCols = 0;                // art columns drawn in each bar beside it; 0: none
    /// The strip's height in units.
    float strip() const { return float(stripRows) / Field::kArtPerUnit; }
    /// The width of each side bar in units.
    float side() const { return float(sideCols) / Field::kArtPerUnit; }
    /// Maps an output pixel to play-field units (x right, y up, 0 at the centre); the
    /// strip lies below y = -4.
    Vec2 ToField(float px, float py) const;
    /// The largest 9:16 box in `outW` x `outH`, centred. When the anchored UI needs `room`
    /// units below the field and a taller output has that many whole art rows under a
    /// field at its top edge, the field goes to the top and every whole row below is strip.
    /// With `sides`, a wider output gets every whole art column beside the field (up to a
    /// field's width each side) as side bars. With `wholePixels`, the field is drawn at a
    /// whole multiple of the art grid whenever that keeps at least 4/5 of the size that
    /// fits, so every art pixel is the same number of output pixels.
    static Letterbox Fit(int outW, int outH, float room = 0, bool sides = false,
                         bool wholePixels = false);
};

/// The drawing system. Each Draw() renders the scene into one target at a whole multiple
/// of the art grid (the largest that fits the output); Present() scales that target once,
/// nearest-neighbour and letterboxed, to the output. Art is loaded at construction.
class Renderer : public System {
public:
    /// Headless: an off-screen software surface of `width` x `height` (0 x 0: 4x the art
    /// grid, 576 x 1024). It draws only while drawing is on (SetDrawing).
    explicit Renderer(Engine& e, int width = 0, int height = 0);
    /// Draws through `output` (a window's renderer, or a software one in tools and
    /// benchmarks), which must outlive this system.
    Renderer(Engine& e, SDL_Renderer* output);
    ~Renderer() override;

    void Draw() override;
    /// Every "sprite" and "sprite2" of the scenes and templates names a sprite of the art.
    void CheckData(const Data& data) override;
    /// The last scene's big pictures (backdrops) give their textures back.
    void OnSceneLoaded(int scene) override;
    /// Copies the last drawn frame to the output, letterboxed; `show` presents it.
    void Present(bool show);
    /// The output as it now looks: the last drawn frame, letterboxed.
    Pixels Capture();
    /// Writes Capture() as a PNG to `path`, drawing the scene first if no frame was drawn
    /// yet; throws DataError when the file cannot be written. Run at the end of a run that
    /// has a screenshot path.
    void WriteScreenshot(const std::string& path);

    /// The output lost its textures (a graphics device reset): they are made again before
    /// the next frame is drawn.
    void ReloadTextures();
    /// Gives this headless renderer a surface of `w` x `h` from the next frame on.
    void SetScreenSize(int w, int h);
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    int outputWidth() const;
    int outputHeight() const;
    /// The whole multiple of the art grid the frame is drawn at. A renderer without a GPU
    /// (SDL's software renderer, or OpenGL rasterised on the CPU) draws at the art grid
    /// itself: every pixel of the frame costs it CPU time, nine times as many at three
    /// times the grid, and a scaled blit several times an unscaled one. A GPU draws at the
    /// largest multiple that fits the output, which keeps turned and scaled sprites finer.
    /// SetFrameScale chooses one (0: back to the rule).
    int gridScale() const;
    void SetFrameScale(int m) { frameScale_ = m; }
    /// Where the last drawn frame is shown on the output as it is now.
    Letterbox letterbox() const {
        return Letterbox::Fit(outputWidth(), outputHeight(), room_, sides_, wholePixels_);
    }
    /// Whole-pixel scaling of the field on the output (see Letterbox::Fit); off by default.
    void SetWholePixels(bool on) { wholePixels_ = on; }
    bool wholePixels() const { return wholePixels_; }
    /// The art, read from the data folder on first use: a run that never draws never
    /// reads it.
    const ArtLibrary& art() const;

    /// When set, Draw() outlines these boxes (world units) over the scene while the debug
    /// view is on. The view also shows the DebugDrawn components that draw at its step
    /// (engine/gfx/DebugDraw.h).
    struct Box {
        Vec2 centre, size;
        float degrees = 0;
    };
    using BoxSource = std::vector<Box> (*)();
    void SetDebugBoxes(BoxSource source) { boxes_ = source; }
    /// The debug view's next step: off, colliders, details, off again.
    void CycleDebugView();
    DebugView debugView() const { return debugView_; }

private:
    struct Backend;
    void EnsureBackend();
    void DrawDebugShapes(Painter& painter, const View& world) const;

    Engine& engine_;
    mutable ArtLibrary art_;
    mutable bool artLoaded_ = false;
    std::unique_ptr<Backend> backend_;
    SDL_Renderer* output_ = nullptr;  // null: headless, made with the backend
    bool drawing_ = false;
    int framesDrawn_ = 0;
    BoxSource boxes_ = nullptr;
    DebugView debugView_ = DebugView::Off;
    int frameScale_ = 0;
    bool onCpu_ = false;     // the output renderer draws without a GPU
    int screenW_, screenH_;  // headless output size
    float room_ = 0;         // what the anchored UI of the last drawn frame needs below the field
    bool sides_ = false;     // the last drawn frame had UI for the side bars
    bool wholePixels_ = false;
};

}  // namespace engine
