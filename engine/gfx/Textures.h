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

/// A drawable picture: where it is in its texture, and the art it was made from (size,
/// pivot, slice).
struct Texture {
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};  // the picture's pixels in `tex`
    const ArtImage* art = nullptr;
    bool opaque = false;  // every pixel of the art has full alpha
};

/// Textures for the sprites and glyphs of an ArtLibrary. Of a library read in full, all
/// pictures share one texture (an atlas), so a frame's copies go to the GPU as a few
/// draws; of one still being read (the first frame), the glyphs are made at once and each
/// sprite when it is first drawn. Big pictures (the backdrops, one to a level) are never
/// in the atlas: each has a texture of its own while its scene shows it. The library must
/// outlive the set.
class TextureSet {
public:
    TextureSet(SDL_Renderer* r, const ArtLibrary& art);
    /// nullptr for an unknown name.
    const Texture* Sprite(const std::string& name);
    /// The same picture in a texture of its own, made on first use: for pictures drawn
    /// stretched to any size (UI images), which from an atlas could sample a neighbouring
    /// pixel at an edge where their own texture does not.
    const Texture* Single(const std::string& name);
    /// The texture of a font glyph image.
    const Texture* Glyph(const ArtImage* glyph) const;
    /// The glyph's outline in white: one art pixel larger on every side, set wherever one
    /// of its eight neighbours is set in the glyph. One copy of it draws what eight copies
    /// of the glyph shifted by a pixel do.
    const Texture* Outline(const ArtImage* glyph) const;
    /// A white silhouette of the named sprite (its alpha kept), made on first use;
    /// nullptr for an unknown name.
    const Texture* Silhouette(const std::string& name);
    /// Forgets the big pictures' textures (each is made again when next drawn): called
    /// as a scene loads, so only the scene's own are held. Every Texture they gave is void.
    void DropBigPictures();

private:
    Texture Upload(SDL_Renderer* r, const ArtImage& img);
    void Forget(std::unordered_map<std::string, Texture>& textures, const std::string& name);
    /// Puts every sprite, glyph and glyph outline into one texture; false (and nothing
    /// changed) when they do not fit in one.
    bool Pack();

    SDL_Renderer* r_;
    const ArtLibrary& art_;
    std::map<std::string, ArtImage> whites_;  // the silhouettes' art
    std::unordered_map<std::string, Texture> silhouettes_;

    std::vector<TexturePtr> owned_;
    std::vector<std::string> big_;                      // the big pictures with a texture now
    std::unordered_map<std::string, Texture> sprites_;  // an unknown name: no texture
    std::unordered_map<std::string, Texture> singles_;
    std::map<const ArtImage*, Texture> glyphs_;
    std::map<const ArtImage*, ArtImage> outlineArt_;  // by glyph
    std::map<const ArtImage*, Texture> outlines_;     // by glyph
};

}  // namespace engine
