/*
 * Turns the world's visible components into SDL draw calls, back to front. Gather builds one
 * sorted list per frame, and PaintScene hands its items to the sprite, image or text routine with
 * the view that fits. PaintScene first stores the strip, the side width and the field's clip
 * rectangle, which the drawing routines and ClipToField then read, so the debug shapes use the
 * values of the last painted scene. Textures are shared between draws and keep their colour, alpha
 * and blend state, so that state is set again before a copy that depends on it.
 */
#include "engine/gfx/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ScreenAnchor.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

namespace engine {

namespace {

enum class Kind : uint8_t { Sprite, Image, Text };

struct Item {
    bool ui;
    int order;
    size_t seq;  // creation order breaks ties
    Kind kind;
    const Component* c;
};

constexpr float kFieldHalfWidth = 2.25f;  // the play field's half width in units

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 1.5 gives 255, -1
// gives 0 and 0.5 gives 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}

// Tests the component's own alpha, so a sprite or label with alpha 0 is dropped together with its
// outline and flash.
bool Visible(const Component& c, const Color& color) {
    return c.enabled && color.a > 0 && c.gameObject().activeInHierarchy();
}

// The items hold plain pointers into the world's components, so the list is good for one pass
// during which no component is destroyed.
std::vector<Item> Gather(const World& world) {
    std::vector<Item> items;
    world.ForEachWithComponents([&items](GameObject& go) {
        for (auto& c : go.components()) {
            if (auto* s = ComponentAs<const SpriteRenderer>(c.get()); s && Visible(*s, s->color))
                items.push_back({false, s->sortingOrder, items.size(), Kind::Sprite, s});
            else if (auto* im = ComponentAs<const Image>(c.get()); im && Visible(*im, im->color))
                items.push_back({true, im->sortingOrder, items.size(), Kind::Image, im});
            else if (auto* t = ComponentAs<const Text>(c.get()); t && Visible(*t, t->color))
                items.push_back({true, t->sortingOrder, items.size(), Kind::Text, t});
        }
    });
    // std::sort does not keep equal items in place; comparing seq last makes the order total and
    // the same in every frame, so overlapping items do not flicker.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Sprites come before UI whatever their orders: a sprite of order 100 is still under an
        // image of order -5.
        if (a.ui != b.ui) return b.ui;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    return items;
}

// Starts with one empty line, so an empty text gives one line and "a\n" gives two, the second
// empty.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
        if (ch == '\n')
            out.emplace_back();
        else
            out.back().push_back(ch);
    }
    return out;
}

}  // namespace

// With ppu 128 an art pixel is 4 target pixels, so 10 becomes round(2.5) * 4 = 12.
float View::Snap(float px) const {
    return std::round(px / artPx()) * artPx();
}

void Painter::ClipToField(bool on) {
    // Without a strip or side bars the target is the field itself and needs no clip. Otherwise SDL
    // is called just when the state changes, so clipped_ has to match the clip rectangle set on
    // the renderer.
    if ((strip_ <= 0 && side_ <= 0) || on == clipped_) return;
    SDL_RenderSetClipRect(r_, on ? &fieldClip_ : nullptr);
    clipped_ = on;
}

void Painter::PaintScene(const World& world, const View& worldView, const View& fieldView,
                         float strip, float side) {
    strip_ = strip;
    side_ = side;
    const float halfWidth = kFieldHalfWidth * fieldView.ppu;
    // The field starts at the target's top and centreY is half its height, so twice centreY is the
    // full height. At ppu 128 the half width is 288 pixels and the clip is 576 wide.
    fieldClip_ = {static_cast<int>(std::lround(fieldView.centreX - halfWidth)), 0,
                  static_cast<int>(std::lround(2 * halfWidth)),
                  static_cast<int>(std::lround(2 * fieldView.centreY))};
    for (const Item& it : Gather(world)) {
        switch (it.kind) {
            case Kind::Sprite:
                DrawSprite(*static_cast<const SpriteRenderer*>(it.c), worldView);
                break;
            case Kind::Image:
                DrawImage(*static_cast<const Image*>(it.c), fieldView);
                break;
            case Kind::Text:
                DrawText(*static_cast<const Text*>(it.c), fieldView);
                break;
        }
    }
    // Leaves the clip off, so the next frame or debug shape starts from a known state.
    ClipToField(false);
}

const Texture* Painter::Find(const std::string& sprite, bool single) {
    const Texture* t = single ? textures_.Single(sprite) : textures_.Sprite(sprite);
    // stderr, not the log: a headless trace must not depend on whether frames are drawn.
    if (!t && reported_.insert(sprite).second)
        std::fprintf(stderr, "grumbo: no sprite '%s'\n", sprite.c_str());
    return t;
}

// Sets colour, alpha and blend mode together, since SDL keeps them on the texture and an earlier
// draw may have left other values.
void Painter::Tint(const Texture& t, Color c) {
    SDL_SetTextureColorMod(t.tex, Byte(c.r), Byte(c.g), Byte(c.b));
    const Uint8 alpha = Byte(c.a);
    SDL_SetTextureAlphaMod(t.tex, alpha);
    // An opaque picture drawn at full alpha shows the same without blending, which a
    // software GL does at a fraction of the cost (a backdrop covers the whole field).
    SDL_SetTextureBlendMode(t.tex,
                            t.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::DrawSprite(const SpriteRenderer& s, const View& v) {
    if (s.sprite.empty()) return;  // nothing to show yet (an animation sets it)
    // The twin is looked up directly and not through Find, so art without one falls back to the
    // plain name with no message.
    const Texture* t = variant_.empty() ? nullptr : textures_.Sprite(s.sprite + variant_);
    if (!t) t = Find(s.sprite);
    if (!t) return;
    const GameObject& go = s.gameObject();
    const Vec3 scale = go.lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), k = v.artPx();
    const ArtImage& art = *t->art;
    // A flip or a negative scale mirrors the picture about its pivot.
    const bool mirrorX = s.flipX != (scale.x < 0), mirrorY = s.flipY != (scale.y < 0);
    // The pivot moves with the mirrored picture: in art 16 wide, a pivot at 4 becomes 12.
    const int pivotX = mirrorX ? art.width - art.pivotX : art.pivotX;
    const int pivotY = mirrorY ? art.height - art.pivotY : art.pivotY;
    const Vec3 place = go.position();
    const SDL_FPoint at = v.ToTarget({place.x + s.shake.x, place.y + s.shake.y, place.z});
    ClipToField(true);
    // Just the corner is snapped; the size keeps its exact scaled value.
    const SDL_FRect dst{v.Snap(at.x - pivotX * sx * k), v.Snap(at.y - pivotY * sy * k),
                        art.width * sx * k, art.height * sy * k};
    Tint(*t, s.color);
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // SDL wants the pivot relative to dst. Measuring it from the snapped corner keeps the rotation
    // centred on the object's exact place.
    const SDL_FPoint pivot{at.x - dst.x, at.y - dst.y};
    const auto copy = [&](const Texture& tex, const SDL_FRect& to) {
        if (go.rotation() == 0 && flip == 0) {  // the common case takes the plain, faster copy
            SDL_RenderCopyF(r_, tex.tex, &tex.src, &to);
            return;
        }
        // The world turns counter-clockwise for positive degrees, SDL clockwise.
        SDL_RenderCopyExF(r_, tex.tex, &tex.src, &to, -go.rotation(), &pivot,
                          static_cast<SDL_RendererFlip>(flip));
    };
    // The outline has to be copied first, as the picture then covers its inner part and leaves the
    // rim.
    if (s.outline.a > 0) DrawOutline(s, dst, k, copy);
    copy(*t, dst);
    if (s.flash <= 0) return;
    if (const Texture* white = textures_.Silhouette(s.sprite)) {
        // The flash fades with the sprite: flash 0.5 on a sprite of alpha 0.5 draws the silhouette
        // at 0.25, a byte of 64.
        SDL_SetTextureAlphaMod(white->tex, Byte(std::min(s.flash, 1.f) * Clamp01(s.color.a)));
        copy(*white, dst);
    }
}

void Painter::DrawOutline(const SpriteRenderer& s, const SDL_FRect& dst, float artPx,
                          const std::function<void(const Texture&, const SDL_FRect&)>& copy) {
    const Texture* white = textures_.Silhouette(s.sprite);
    if (!white) return;
    SDL_SetTextureColorMod(white->tex, Byte(s.outline.r), Byte(s.outline.g), Byte(s.outline.b));
    SDL_SetTextureAlphaMod(white->tex, Byte(Clamp01(s.outline.a) * Clamp01(s.color.a)));
    // The silhouette shifted one art pixel each way, under the picture, rings its edge.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                copy(*white, {dst.x + dx * artPx, dst.y + dy * artPx, dst.w, dst.h});
    // The flash uses the same silhouette texture and sets its alpha alone, so without this reset
    // it would show in the outline's colour.
    SDL_SetTextureColorMod(white->tex, 255, 255, 255);
}

void Painter::DrawImage(const Image& im, const View& v) {
    const GameObject& go = im.gameObject();
    const Vec3 scale = go.lossyScale();
    const UiPlace place = PlaceUi(go, im.size, strip_, side_);
    if (place.hidden) return;
    // Width and height are snapped as well as the corner, so both edges of an image lie on the
    // art-pixel grid.
    const float w = v.Snap(place.size.x * std::fabs(scale.x) * v.ppu);
    const float h = v.Snap(place.size.y * std::fabs(scale.y) * v.ppu);
    const SDL_FPoint at = v.ToTarget(place.centre);
    SDL_FRect dst{v.Snap(at.x - w / 2), v.Snap(at.y - h / 2), w, h};
    // A panel over the whole field (a fade, a full-screen page) hides the strip's UI too.
    const bool cover = !place.inSide && dst.x <= fieldClip_.x && dst.y <= 0 &&
                       dst.x + dst.w >= fieldClip_.x + fieldClip_.w &&
                       dst.y + dst.h >= fieldClip_.h;
    // With ppu 128, a strip of 1 unit and sides of 0.5, the panel grows 128 pixels down, starts 64
    // further left and is 128 wider.
    if (cover && !place.inStrip) {
        dst.h += strip_ * v.ppu;
        dst.x -= side_ * v.ppu;
        dst.w += 2 * side_ * v.ppu;
    }
    // Has to follow the cover test: with the clip on, the enlarged panel would be cut back to the
    // field.
    ClipToField(!place.inStrip && !place.inSide && !cover);
    Color color = im.color;
    if (place.alpha > 0) color.a = place.alpha;  // the strip has nothing to show through
    if (im.sprite.empty()) {                     // a plain panel of the image's colour
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(r_, &dst);
        return;
    }
    const Texture* t = Find(im.sprite, true);
    if (!t) return;
    Tint(*t, color);
    DrawSliced(*t, dst, v.artPx());
    if (im.flash <= 0) return;
    if (const Texture* white = textures_.Silhouette(im.sprite)) {
        SDL_SetTextureAlphaMod(white->tex, Byte(std::min(im.flash, 1.f) * Clamp01(color.a)));
        DrawSliced(*white, dst, v.artPx());
    }
}

void Painter::DrawSliced(const Texture& t, const SDL_FRect& dst, float artPx) {
    const ArtImage& a = *t.art;
    const int s = a.slice;
    const float d = s * artPx;
    // Falls back to stretching the whole picture when there is no slice, when the borders leave no
    // middle in the art, or when the target is too small for two corners.
    if (s == 0 || 2 * s >= a.width || 2 * s >= a.height || 2 * d > dst.w || 2 * d > dst.h) {
        SDL_RenderCopyF(r_, t.tex, &t.src, &dst);
        return;
    }
    // Corners keep their size, edges stretch one way, the middle both ways.
    const int sx[] = {0, s, a.width - s, a.width};
    const int sy[] = {0, s, a.height - s, a.height};
    // Art 16 wide with slice 4, at 4 pixels per art pixel and 100 wide, has source columns of 4,
    // 8, 4 and target columns of 16, 68, 16.
    const float dx[] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
    const float dy[] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{t.src.x + sx[col], t.src.y + sy[row], sx[col + 1] - sx[col],
                               sy[row + 1] - sy[row]};
            const SDL_FRect out{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            SDL_RenderCopyF(r_, t.tex, &src, &out);
        }
}

void Painter::DrawText(const Text& t, const View& v) {
    if (font_.height == 0) return;
    if (t.outline.a > 0) {  // a font pixel wide all round, under the glyphs
        Color c = t.outline;
        // Multiplying the alphas makes the outline fade out together with its label.
        c.a *= t.color.a;
        DrawGlyphs(t, v, c, true);
    }
    DrawGlyphs(t, v, t.color, false);
}

void Painter::DrawGlyphs(const Text& t, const View& v, Color c, bool outline) {
    const float g = v.artPx() * std::max(t.fontSize, 0.f);  // target pixels per font pixel
    const std::vector<std::string> lines = Lines(t.text());
    const float lineStep = (font_.height + font_.lineGap) * g;
    // The gap after the last line is not counted: two lines of height 8 and gap 2 at g = 4 give 80
    // - 8 = 72 pixels to centre.
    const float total = lines.size() * lineStep - font_.lineGap * g;
    const UiPlace place = PlaceUi(t.gameObject(), {}, strip_, side_);
    if (place.hidden) return;
    const SDL_FPoint at = v.ToTarget(place.centre);
    ClipToField(!place.inStrip && !place.inSide);
    const float border = outline ? g : 0;  // an outline starts a font pixel up and left
    float y = v.Snap(at.y - total / 2) - border;
    for (const std::string& line : lines) {
        const float width = font_.Width(line) * g;
        // With at.x 100 and a width of 40, the line starts at 100 for a negative alignment, at 80
        // for zero and at 60 for a positive one.
        float x = v.Snap(t.alignment < 0   ? at.x
                         : t.alignment > 0 ? at.x - width
                                           : at.x - width / 2) -
                  border;
        for (char ch : line) {
            const ArtImage* glyph = font_.Glyph(ch);
            const Texture* tex = !glyph    ? nullptr
                                 : outline ? textures_.Outline(glyph)
                                           : textures_.Glyph(glyph);
            if (tex) {
                const SDL_FRect dst{x, y, tex->src.w * g, tex->src.h * g};
                Tint(*tex, c);
                SDL_RenderCopyF(r_, tex->tex, &tex->src, &dst);
            }
            // A character without a glyph draws nothing but still advances by the font's space
            // width. Both passes advance alike, so outlines stay aligned with their glyphs.
            x += ((glyph ? glyph->width : font_.space) + font_.spacing) * g;
        }
        y += lineStep;
    }
}

void Painter::DrawBox(Vec2 centre, Vec2 size, float degrees, const View& v, SDL_Color c) {
    const float rad = degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
    // The first corner is repeated at the end, because SDL_RenderDrawLinesF joins successive
    // points and does not close the shape.
    const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    SDL_FPoint pts[5];
    for (int i = 0; i < 5; ++i) {
        const float x = corners[i].x * size.x / 2, y = corners[i].y * size.y / 2;
        // Rotates in world units, where y points up, so positive degrees turn counter-clockwise;
        // ToTarget then flips y.
        pts[i] = v.ToTarget(Vec3(centre.x + x * cs - y * sn, centre.y + x * sn + y * cs));
    }
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    ClipToField(true);
    SDL_RenderDrawLinesF(r_, pts, 5);
    ClipToField(false);
}

void Painter::DrawLine(Vec2 from, Vec2 to, const View& v, SDL_Color c) {
    const SDL_FPoint a = v.ToTarget(Vec3(from)), b = v.ToTarget(Vec3(to));
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    ClipToField(true);
    SDL_RenderDrawLineF(r_, a.x, a.y, b.x, b.y);
    ClipToField(false);
}

void Painter::DrawCircle(Vec2 centre, float radius, const View& v, SDL_Color c) {
    constexpr int kSides = 16;
    SDL_FPoint pts[kSides + 1];
    // Runs to kSides inclusive: the last angle is a full turn, which brings the line back to its
    // start.
    for (int i = 0; i <= kSides; ++i) {
        const float a = 2 * 3.14159265f * float(i) / kSides;
        pts[i] = v.ToTarget(Vec3(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    ClipToField(true);
    SDL_RenderDrawLinesF(r_, pts, kSides + 1);
    ClipToField(false);
}

}  // namespace engine
