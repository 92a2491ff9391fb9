#include "engine/gfx/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DebugDraw.h"
#include "engine/gfx/Painter.h"
#include "engine/gfx/ScreenAnchor.h"
#include "engine/gfx/SideAnchor.h"
#include "engine/gfx/Textures.h"

namespace engine {

namespace {

constexpr int kHeadlessScale = 4;  // the default off-screen surface is 4x the art grid
// Whole-pixel scaling is used when it keeps at least this share of the size that fits.
constexpr double kWholePixelShare = 0.8;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Whether `r` draws without a GPU: SDL's own software renderer, or an OpenGL one whose
// driver rasterises on the CPU. Its GL context is the current one right after creation.
bool DrawsOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = get ? get(GL_RENDERER) : nullptr;
    return name && SoftwareGl(reinterpret_cast<const char*>(name));
}

}  // namespace

bool SoftwareGl(std::string_view glRenderer) {
    // Mesa's llvmpipe (also under zink), softpipe and classic swrast, and the
    // GL 1.1 that Windows falls back to without a driver.
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "GDI Generic"})
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

struct Renderer::Backend {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;  // headless only
    std::unique_ptr<SDL_Renderer, RendererDeleter> own;    // headless only
    SDL_Renderer* r = nullptr;
    TexturePtr target;
    int scale = 0;
    int stripRows = 0;  // art rows of the target below the field
    int sideCols = 0;   // art columns of the target on each side of the field
    std::unique_ptr<TextureSet> textures;
    std::unique_ptr<Painter> painter;
};

Vec2 Letterbox::ToField(float px, float py) const {
    return {(px - x) / std::max(w, 1) * 2 * Field::kHalfWidth - Field::kHalfWidth,
            Field::kHalfHeight - (py - y) / std::max(h, 1) * 2 * Field::kHalfHeight};
}

Letterbox Letterbox::Fit(int outW, int outH, float room, bool sides, bool wholePixels) {
    double s = std::min(double(outW) / Field::kWidth, double(outH) / Field::kHeight);
    if (wholePixels && std::floor(s) >= kWholePixelShare * s) s = std::floor(s);
    Letterbox b;
    b.w = static_cast<int>(std::lround(Field::kWidth * s));
    b.h = static_cast<int>(std::lround(Field::kHeight * s));
    b.x = (outW - b.w) / 2;
    b.y = (outH - b.h) / 2;
    if (s <= 0) return b;
    if (sides && b.x > 0)
        b.sideCols = std::min(Field::kWidth, static_cast<int>(std::floor(b.x / s + 1e-6)));
    if (room <= 0) return b;
    const int free = static_cast<int>(std::floor(outH / s + 1e-6)) - Field::kHeight;
    const int needed = static_cast<int>(std::ceil(room * Field::kArtPerUnit - 1e-3));
    if (free >= needed) {  // the field at the top, the strip down to the screen's bottom
        b.y = 0;
        b.stripRows = free;
    }
    return b;
}

Renderer::Renderer(Engine& e, int width, int height)
    : engine_(e),
      screenW_(width > 0 ? width : Field::kWidth * kHeadlessScale),
      screenH_(height > 0 ? height : Field::kHeight * kHeadlessScale) {
    // The art itself is read on first use; its sprite names are checked now.
    if (e.data.complete()) CheckData(e.data);
}

void Renderer::OnSceneLoaded(int /*scene*/) {
    if (backend_ && backend_->textures) backend_->textures->DropBigPictures();
}

void Renderer::CheckData(const Data& data) {
    if (!artLoaded_ && !drawing_) {  // a quick reading of the names alone
        CheckSpriteNames(data, ArtSpriteNames(data.folder()));
        return;
    }
    // All the art is read now anyway: its sprites are the names.
    art();
    art_.LoadRest();
    std::set<std::string> sprites;
    for (const auto& [name, image] : art_.sprites()) sprites.insert(name);
    CheckSpriteNames(data, sprites);
    if (!backend_) return;
    // The textures again, with all the art in one; the last frame stays for a redraw.
    Backend& b = *backend_;
    b.painter.reset();
    b.textures = std::make_unique<TextureSet>(b.r, art_);
    b.painter = std::make_unique<Painter>(b.r, *b.textures, art_.font());
}

const ArtLibrary& Renderer::art() const {
    if (!artLoaded_) {
        // Before the data is complete only the first frame's art is read (the window's
        // fast start); the rest follows with the data's check.
        if (engine_.data.complete())
            art_.Load(engine_.data.folder());
        else
            art_.Open(engine_.data.folder());
        artLoaded_ = true;
    }
    return art_;
}

Renderer::Renderer(Engine& e, SDL_Renderer* output) : Renderer(e) {
    output_ = output;
    onCpu_ = DrawsOnTheCpu(output);
    drawing_ = true;
}

Renderer::~Renderer() = default;

void Renderer::ReloadTextures() {
    backend_.reset();
}

void Renderer::SetScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
    backend_.reset();
}

void Renderer::EnsureBackend() {
    if (backend_) return;
    auto b = std::make_unique<Backend>();
    b->r = output_;
    if (!b->r) {
        b->surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, screenW_, screenH_, 32, SDL_PIXELFORMAT_RGBA8888));
        if (b->surface) b->own.reset(SDL_CreateSoftwareRenderer(b->surface.get()));
        if (!b->own)
            throw DataError(std::string("cannot make the off-screen surface: ") + SDL_GetError());
        b->r = b->own.get();
    }
    b->textures = std::make_unique<TextureSet>(b->r, art());
    b->painter = std::make_unique<Painter>(b->r, *b->textures, art().font());
    backend_ = std::move(b);
}

int Renderer::outputWidth() const {
    int w = screenW_, h = 0;
    if (output_) SDL_GetRendererOutputSize(output_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = screenH_;
    if (output_) SDL_GetRendererOutputSize(output_, &w, &h);
    return h;
}

int Renderer::gridScale() const {
    if (frameScale_ > 0) return frameScale_;
    if (!output_ || onCpu_) return 1;
    return std::max(1, std::min(outputWidth() / Field::kWidth, outputHeight() / Field::kHeight));
}

void Renderer::Draw() {
    if (!drawing_) return;
    EnsureBackend();
    Backend& b = *backend_;
    const int m = gridScale();
    room_ = StripRoom(engine_.world);
    sides_ = HasSideUi(engine_.world);
    const Letterbox lb = letterbox();
    const int rows = lb.stripRows, cols = lb.sideCols;
    if (!b.target || b.scale != m || b.stripRows != rows || b.sideCols != cols) {
        b.target.reset(SDL_CreateTexture(b.r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         (Field::kWidth + 2 * cols) * m,
                                         (Field::kHeight + rows) * m));
        if (!b.target)
            throw DataError(std::string("cannot make the frame target: ") + SDL_GetError());
        SDL_SetTextureScaleMode(b.target.get(), SDL_ScaleModeNearest);
        // The frame is opaque: copied to the output without blending, as it looks the same.
        SDL_SetTextureBlendMode(b.target.get(), SDL_BLENDMODE_NONE);
        b.scale = m;
        b.stripRows = rows;
        b.sideCols = cols;
    }
    SDL_SetRenderTarget(b.r, b.target.get());
    const Camera* cam = Camera::main();
    const Color bg = cam ? cam->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(b.r, Uint8(Clamp01(bg.r) * 255), Uint8(Clamp01(bg.g) * 255),
                           Uint8(Clamp01(bg.b) * 255), 255);
    SDL_RenderClear(b.r);
    const float fieldPpu = float(Field::kArtPerUnit * m);
    const float size =
        cam && cam->orthographicSize > 0 ? cam->orthographicSize : Field::kHalfHeight;
    View field{(Field::kWidth / 2.f + cols) * m, Field::kHeight * m / 2.f, fieldPpu, {}};
    View world = field;
    world.ppu = fieldPpu * Field::kHalfHeight / size;
    if (cam) world.origin = cam->gameObject().position().xy() + cam->shake;
    b.painter->SetSpriteVariant(cam ? cam->spriteVariant : std::string());
    b.painter->PaintScene(engine_.world, world, field, lb.strip(), lb.side());
    if (debugView_ != DebugView::Off) {
        if (boxes_)
            for (const Box& box : boxes_())
                b.painter->DrawBox(box.centre, box.size, box.degrees, world, {80, 255, 120, 255});
        DrawDebugShapes(*b.painter, world);
    }
    SDL_SetRenderTarget(b.r, nullptr);
    ++framesDrawn_;
}

namespace {

// The debug canvas of one frame: the painter in world view.
class PainterCanvas final : public DebugCanvas {
public:
    PainterCanvas(Painter& p, const View& v) : p_(p), v_(v) {}
    void Line(Vec2 from, Vec2 to, Color c) override { p_.DrawLine(from, to, v_, Sdl(c)); }
    void Circle(Vec2 centre, float radius, Color c) override {
        p_.DrawCircle(centre, radius, v_, Sdl(c));
    }

private:
    static SDL_Color Sdl(Color c) {
        return {Uint8(Clamp01(c.r) * 255), Uint8(Clamp01(c.g) * 255), Uint8(Clamp01(c.b) * 255),
                Uint8(Clamp01(c.a) * 255)};
    }
    Painter& p_;
    const View& v_;
};

}  // namespace

void Renderer::CycleDebugView() {
    switch (debugView_) {
        case DebugView::Off:
            debugView_ = DebugView::Colliders;
            break;
        case DebugView::Colliders:
            debugView_ = DebugView::Details;
            break;
        case DebugView::Details:
            debugView_ = DebugView::Off;
            break;
    }
}

void Renderer::DrawDebugShapes(Painter& painter, const View& world) const {
    PainterCanvas canvas(painter, world);
    const DebugView view = debugView_;
    engine_.world.ForEachWithComponents([&canvas, view](GameObject& go) {
        if (go.pendingDestroy() || !go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (auto* d = dynamic_cast<const DebugDrawn*>(c.get());
                d && c->enabled && d->DrawsAt(view))
                d->DrawDebug(canvas);
    });
}

namespace {

// Black where the frame's copy does not reach. The copy is opaque and covers the rest, so
// clearing the whole output first would fill those pixels twice.
void FillBars(SDL_Renderer* r, const SDL_Rect& frame, int w, int h) {
    const int right = frame.x + frame.w, bottom = frame.y + frame.h;
    const SDL_Rect bars[] = {{0, 0, w, frame.y},
                             {0, bottom, w, h - bottom},
                             {0, frame.y, frame.x, frame.h},
                             {right, frame.y, w - right, frame.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
}

}  // namespace

void Renderer::Present(bool show) {
    EnsureBackend();
    Backend& b = *backend_;
    SDL_SetRenderTarget(b.r, nullptr);
    SDL_SetRenderDrawColor(b.r, 0, 0, 0, 255);
    if (b.target) {
        const Letterbox lb = letterbox();
        const double px = double(lb.h) / Field::kHeight;  // output pixels an art pixel
        const int strip = static_cast<int>(std::lround(b.stripRows * px));
        const int side = static_cast<int>(std::lround(b.sideCols * px));
        const SDL_Rect dst{lb.x - side, lb.y, lb.w + 2 * side, lb.h + strip};
        FillBars(b.r, dst, outputWidth(), outputHeight());
        SDL_RenderCopy(b.r, b.target.get(), nullptr, &dst);
    } else {
        SDL_RenderClear(b.r);
    }
    if (show) SDL_RenderPresent(b.r);
}

Pixels Renderer::Capture() {
    Present(false);
    Pixels p;
    p.width = outputWidth();
    p.height = outputHeight();
    p.rgba.resize(static_cast<size_t>(p.width) * p.height);
    SDL_RenderReadPixels(backend_->r, nullptr, SDL_PIXELFORMAT_RGBA8888, p.rgba.data(),
                         p.width * 4);
    return p;
}

void Renderer::WriteScreenshot(const std::string& path) {
    if (framesDrawn_ == 0) {  // a run of no frames: show the scene as it was built
        const bool was = drawing_;
        drawing_ = true;
        Draw();
        drawing_ = was;
    }
    std::string error;
    if (!WritePng(path, Capture(), error)) throw DataError(error);
}

namespace Screen {
int height() {
    const Renderer* r = Engine::Get().FindSystem<Renderer>();
    return r ? r->outputHeight() : Field::kHeight * kHeadlessScale;
}
int width() {
    const Renderer* r = Engine::Get().FindSystem<Renderer>();
    return r ? r->outputWidth() : Field::kWidth * kHeadlessScale;
}
}  // namespace Screen

}  // namespace engine
