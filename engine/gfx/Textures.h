#pragma once
// Engine-internal: the art library uploaded to one SDL renderer.
#include <SDL2/SDL_render.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gfx/Art.h"

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// A drawable picture: the texture and the art it was made from (size, pivot, slice).
struct Texture {
    SDL_Texture* tex = nullptr;
    const ArtImage* art = nullptr;
    bool opaque = false;  // every pixel of the art has full alpha
};

/// Textures for the sprites and glyphs of an ArtLibrary: the glyphs made at once, each
/// sprite when it is first drawn. The library must outlive the set.
class TextureSet {
public:
    TextureSet(SDL_Renderer* r, const ArtLibrary& art);
    /// nullptr for an unknown name.
    const Texture* Sprite(const std::string& name);
    /// The texture of a font glyph image.
    const Texture* Glyph(const ArtImage* glyph) const;
    /// A white silhouette of the named sprite (its alpha kept), made on first use;
    /// nullptr for an unknown name.
    const Texture* Silhouette(const std::string& name);

private:
    Texture Upload(SDL_Renderer* r, const ArtImage& img);

    SDL_Renderer* r_;
    const ArtLibrary& art_;
    std::map<std::string, ArtImage> whites_;  // the silhouettes' art
    std::unordered_map<std::string, Texture> silhouettes_;

    std::vector<TexturePtr> owned_;
    std::unordered_map<std::string, Texture> sprites_;  // an unknown name: no texture
    std::map<const ArtImage*, Texture> glyphs_;
};

}  // namespace engine
