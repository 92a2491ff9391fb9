#pragma once
// Engine-internal: draws the scene's sprites, UI images and labels into the bound target.
#include <SDL2/SDL_render.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/Textures.h"

namespace engine {

class World;
class SpriteRenderer;
class Image;
class Text;

/// How units (world or play-field) map onto the render target.
struct View {
    float centreX = 0, centreY = 0;  // target pixel where `origin` is shown
    float ppu = 32;                  // target pixels per unit
    Vec2 origin;                     // the unit position at the centre (the camera's)
    float artPx() const { return ppu / 32; }
    SDL_FPoint ToTarget(Vec3 p) const {
        return {centreX + (p.x - origin.x) * ppu, centreY - (p.y - origin.y) * ppu};
    }
    /// Rounds a target coordinate to the art-pixel grid, so pixel art stays crisp.
    float Snap(float px) const;
};

class Painter {
public:
    Painter(SDL_Renderer* r, TextureSet& textures, const ArtFont& font)
        : r_(r), textures_(textures), font_(font) {}

    /// Sprites in world view by sortingOrder, then UI images and labels in field view on top.
    /// `strip` units of target lie below the field for the screen-anchored UI: the rest is
    /// kept to the field, except images covering all of it, which cover the strip too.
    /// `side` units of target lie on each side of the field for the side bars' UI.
    void PaintScene(const World& world, const View& worldView, const View& fieldView,
                    float strip = 0, float side = 0);
    /// Sprites are drawn as their twin named `name + suffix` where the art has one.
    void SetSpriteVariant(const std::string& suffix) { variant_ = suffix; }
    /// An outline of a box in world units (debug views).
    void DrawBox(Vec2 centre, Vec2 size, float degrees, const View& v, SDL_Color c);
    /// A line and a circle's outline in world units (debug views).
    void DrawLine(Vec2 from, Vec2 to, const View& v, SDL_Color c);
    void DrawCircle(Vec2 centre, float radius, const View& v, SDL_Color c);

private:
    void DrawSprite(const SpriteRenderer& s, const View& v);
    /// The sprite's silhouette in its outline colour one art pixel around `dst`.
    void DrawOutline(const SpriteRenderer& s, const SDL_FRect& dst, float artPx,
                     const std::function<void(const Texture&, const SDL_FRect&)>& copy);
    void DrawImage(const Image& im, const View& v);
    void DrawText(const Text& t, const View& v);
    /// One pass of a label's glyphs in `c`, or of their outlines.
    void DrawGlyphs(const Text& t, const View& v, Color c, bool outline);
    void DrawSliced(const Texture& t, const SDL_FRect& dst, float artPx);
    /// The sprite's texture (`single`: one of its own); nullptr, reported once, if none.
    const Texture* Find(const std::string& sprite, bool single = false);
    void Tint(const Texture& t, Color c);
    /// Keeps drawing inside the field (true) or lets it reach the strip and the side bars;
    /// only when there are some.
    void ClipToField(bool on);

    SDL_Renderer* r_;
    TextureSet& textures_;
    const ArtFont& font_;
    std::set<std::string> reported_;  // unknown sprite names already logged
    std::string variant_;
    float strip_ = 0;       // units below the field, this frame
    float side_ = 0;        // units on each side of the field, this frame
    SDL_Rect fieldClip_{};  // the field in target pixels
    bool clipped_ = false;
};

}  // namespace engine
