/*
 * Turns the art library's pictures into SDL textures and hands them out by sprite name or glyph.
 * With complete art, the small sprites, glyphs and glyph outlines share one atlas; otherwise
 * glyphs and outlines get textures of their own at once and sprites follow on first request. Big
 * pictures stay out of the atlas and can be dropped between scenes. Lookups return pointers into
 * the set's maps, while `owned_` keeps the SDL textures alive.
 */
#include "engine/gfx/Textures.h"

#include <algorithm>
#include <array>

#include "engine/core/Data.h"

namespace engine {

namespace {

// Over a quarter of the play field (144 x 256 art pixels): a picture that would take much
// of the atlas and that only some scenes show.
bool Big(const ArtImage& img) {
    // The limit is 9216 pixels: 96 x 96 still goes into the atlas, 97 x 96 does not.
    return img.width * img.height > 144 * 256 / 4;
}

// A picture's colours are those its pixels use.
bool Opaque(const ArtImage& img) {
    return std::all_of(img.colours.begin(), img.colours.end(),
                       [](uint32_t px) { return (px & 0xffu) == 0xffu; });
}

TexturePtr MakeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
    TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!t) throw DataError(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_UpdateTexture(t.get(), nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    return t;
}

// Builds a white ring one pixel larger than the glyph on each side. A glyph of one opaque pixel
// gives a 3 x 3 picture with eight white pixels around a clear centre.
ArtImage OutlineOf(const ArtImage& glyph) {
    ArtImage ring;
    ring.width = glyph.width + 2;
    ring.height = glyph.height + 2;
    std::vector<uint8_t> alpha(static_cast<size_t>(ring.width) * ring.height, 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const auto a = static_cast<uint8_t>(glyph.Pixel(x, y) & 0xffu);
            if (a == 0) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    // The extra 1 shifts glyph coordinates into the ring, so a neighbour at -1
                    // lands on index 0. Where neighbourhoods overlap, the strongest alpha stays.
                    uint8_t& px = alpha[static_cast<size_t>(y + 1 + dy) * ring.width + x + 1 + dx];
                    px = std::max(px, a);
                }
        }
    // White at each alpha that occurs; clear where none.
    std::array<int, 256> slot;
    // Maps each alpha to its palette entry, -1 until it is first met. There are at most 256
    // alphas, so an index fits a byte.
    slot.fill(-1);
    for (uint8_t a : alpha) {
        if (slot[a] < 0) {
            slot[a] = static_cast<int>(ring.colours.size());
            ring.colours.push_back(a == 0 ? 0u : 0xFFFFFF00u | a);
        }
        ring.indices.push_back(static_cast<uint8_t>(slot[a]));
    }
    return ring;
}

}  // namespace

TextureSet::TextureSet(SDL_Renderer* r, const ArtLibrary& art) : r_(r), art_(art) {
    // Rings are stored before any texture is made, because the textures and the packing keep
    // pointers to them.
    for (auto& [ch, img] : art.font().glyphs) outlineArt_[&img] = OutlineOf(img);
    // Pack records no texture until its atlas exists, so after a failure the separate uploads
    // below start from empty maps.
    if (art.complete() && Pack()) return;
    for (auto& [ch, img] : art.font().glyphs) glyphs_[&img] = Upload(r, img);
    for (auto& [glyph, ring] : outlineArt_) outlines_[glyph] = Upload(r, ring);
}

bool TextureSet::Pack() {
    std::vector<const ArtImage*> images;
    for (auto& [name, img] : art_.sprites())
        if (!Big(img)) images.push_back(&img);
    for (auto& [ch, img] : art_.font().glyphs) images.push_back(&img);
    for (auto& [glyph, ring] : outlineArt_) images.push_back(&ring);
    std::stable_sort(images.begin(), images.end(),
                     [](const ArtImage* a, const ArtImage* b) { return a->height > b->height; });
    // Zeroed first, so a failed query leaves both limits at 0 and the 2048 defaults apply.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r_, &info);
    const int maxW = info.max_texture_width > 0 ? info.max_texture_width : 2048;
    const int maxH = info.max_texture_height > 0 ? info.max_texture_height : 2048;
    // Shelves of pictures, tallest first. Each keeps a border of its own edge pixels, so
    // a picture drawn turned or scaled samples only itself, as from a texture of its own.
    // Returns the height the shelves take at `width`, or 0 when a picture is wider; with
    // `at`, also where each picture goes.
    auto shelve = [&images](int width, std::map<const ArtImage*, SDL_Point>* at = nullptr) {
        // At width 64, pictures of 30 x 20, 30 x 10 and 30 x 10 take 32 columns each with borders.
        // Two fill the first shelf, 22 rows high; the third opens a 12-row shelf at y = 22, for 34
        // rows in all.
        int x = 0, y = 0, shelf = 0;
        for (const ArtImage* img : images) {
            const int w = img->width + 2, h = img->height + 2;
            if (w > width) return 0;
            if (x + w > width) {
                y += shelf;
                x = shelf = 0;
            }
            // The stored point is the picture's own corner, inside its border.
            if (at) (*at)[img] = {x + 1, y + 1};
            x += w;
            shelf = std::max(shelf, h);
        }
        return std::max(1, y + shelf);
    };
    // The narrowest width of those that take the fewest pixels: the atlas is in memory for
    // the whole run (a software renderer keeps it in system memory).
    const int widest = std::min(1024, maxW);
    int width = widest;
    long best = long(widest) * shelve(widest);
    // Narrower widths are tried in steps of 8. The strict comparison keeps the earlier, narrower
    // one when two candidates in the loop need equal area.
    for (int w = 64; w < widest; w += 8)
        if (const int h = shelve(w); h > 0 && h <= maxH && long(w) * h < best) {
            best = long(w) * h;
            width = w;
        }
    std::map<const ArtImage*, SDL_Point> at;
    const int height = shelve(width, &at);
    // Zero means a picture wider than the atlas may be; returning false makes the constructor fall
    // back to separate textures.
    if (height == 0 || height > maxH) return false;
    TexturePtr t(
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!t) return false;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    std::vector<uint32_t> framed;  // one picture with its border, uploaded to its place
    for (auto& [img, p] : at) {
        const int w = img->width + 2, h = img->height + 2;
        framed.resize(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Clamping repeats the edge pixels into the border: for a picture 10 wide, columns
                // 0 and 1 both read pixel 0, and columns 10 and 11 both read pixel 9.
                const int sx = std::clamp(col - 1, 0, img->width - 1);
                const int sy = std::clamp(row - 1, 0, img->height - 1);
                framed[static_cast<size_t>(row) * w + col] = img->Pixel(sx, sy);
            }
        const SDL_Rect area{p.x - 1, p.y - 1, w, h};
        SDL_UpdateTexture(t.get(), &area, framed.data(), w * 4);
    }
    auto place = [&](const ArtImage& img) {
        // `at` throws for a picture that was not packed, so the Big test below must match the one
        // used when collecting `images`.
        const SDL_Point p = at.at(&img);
        return Texture{t.get(), {p.x, p.y, img.width, img.height}, &img, Opaque(img)};
    };
    for (auto& [name, img] : art_.sprites())
        if (!Big(img)) sprites_[name] = place(img);
    for (auto& [ch, img] : art_.font().glyphs) glyphs_[&img] = place(img);
    for (auto& [glyph, ring] : outlineArt_) outlines_[glyph] = place(ring);
    // `place` reads `t`, so ownership moves only after its last call.
    owned_.push_back(std::move(t));
    return true;
}

// The result keeps a pointer to `img`, which must therefore outlive the returned Texture.
Texture TextureSet::Upload(SDL_Renderer* r, const ArtImage& img) {
    TexturePtr t = MakeTexture(r, img.width, img.height, img.Rgba().data());
    Texture out{t.get(), {0, 0, img.width, img.height}, &img, Opaque(img)};
    owned_.push_back(std::move(t));
    return out;
}

const Texture* TextureSet::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        const ArtImage* img = art_.Find(name);
        // An unknown name is stored as an empty Texture, so later requests skip the art lookup and
        // still return null.
        it = sprites_.emplace(name, img ? Upload(r_, *img) : Texture{}).first;
        if (img && Big(*img)) big_.push_back(name);
    }
    return it->second.tex ? &it->second : nullptr;
}

// Gives a texture that holds nothing but this sprite. An atlas entry is smaller than its texture,
// so its art is uploaded again once and kept in `singles_`; a sprite that already fills its
// texture is returned as it is.
const Texture* TextureSet::Single(const std::string& name) {
    const Texture* shared = Sprite(name);
    int w = 0, h = 0;
    if (!shared || (SDL_QueryTexture(shared->tex, nullptr, nullptr, &w, &h) == 0 &&
                    w == shared->src.w && h == shared->src.h))
        return shared;  // a texture of its own already
    auto it = singles_.find(name);
    if (it == singles_.end()) it = singles_.emplace(name, Upload(r_, *shared->art)).first;
    return &it->second;
}

const Texture* TextureSet::Silhouette(const std::string& name) {
    if (auto it = silhouettes_.find(name); it != silhouettes_.end()) return &it->second;
    const Texture* plain = Sprite(name);
    if (!plain) return nullptr;
    ArtImage white = *plain->art;
    // Changing the palette recolours every pixel without touching the indices; 0x20406080 becomes
    // 0xFFFFFF80.
    for (uint32_t& px : white.colours) px |= 0xFFFFFF00u;  // RGB to white, alpha kept
    // The copy is moved into `whites_` before the upload because the silhouette's Texture points
    // at it.
    const ArtImage& kept = whites_[name] = std::move(white);
    return &(silhouettes_[name] = Upload(r_, kept));
}

// Pointers earlier returned for these sprites and their silhouettes become invalid here. The next
// request uploads the picture again and puts its name back in `big_`.
void TextureSet::DropBigPictures() {
    for (const std::string& name : big_) {
        Forget(sprites_, name);
        Forget(silhouettes_, name);
        whites_.erase(name);
    }
    big_.clear();
}

void TextureSet::Forget(std::unordered_map<std::string, Texture>& textures,
                        const std::string& name) {
    auto it = textures.find(name);
    if (it == textures.end()) return;
    // The texture is released before the map entry goes, since the entry holds the handle to
    // search for. Used on an atlas sprite, this would free the atlas under all its other pictures.
    std::erase_if(owned_, [&](const TexturePtr& t) { return t.get() == it->second.tex; });
    textures.erase(it);
}

// Looks up by the glyph's address, so the pointer must come from the same font the set was built
// with; any other gives null.
const Texture* TextureSet::Glyph(const ArtImage* glyph) const {
    auto it = glyphs_.find(glyph);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const Texture* TextureSet::Outline(const ArtImage* glyph) const {
    auto it = outlines_.find(glyph);
    return it == outlines_.end() ? nullptr : &it->second;
}

}  // namespace engine
