#include "engine/gfx/Textures.h"

#include <algorithm>

#include "engine/core/Data.h"

namespace engine {

TextureSet::TextureSet(SDL_Renderer* r, const ArtLibrary& art) : r_(r), art_(art) {
    for (auto& [ch, img] : art.font().glyphs) glyphs_[&img] = Upload(r, img);
}

Texture TextureSet::Upload(SDL_Renderer* r, const ArtImage& img) {
    TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, img.width,
                                   img.height));
    if (!t) throw DataError(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_UpdateTexture(t.get(), nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    const bool opaque = std::all_of(img.pixels.begin(), img.pixels.end(),
                                    [](uint32_t px) { return (px & 0xffu) == 0xffu; });
    Texture out{t.get(), &img, opaque};
    owned_.push_back(std::move(t));
    return out;
}

const Texture* TextureSet::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        const ArtImage* img = art_.Find(name);
        it = sprites_.emplace(name, img ? Upload(r_, *img) : Texture{}).first;
    }
    return it->second.tex ? &it->second : nullptr;
}

const Texture* TextureSet::Silhouette(const std::string& name) {
    if (auto it = silhouettes_.find(name); it != silhouettes_.end()) return &it->second;
    const Texture* plain = Sprite(name);
    if (!plain) return nullptr;
    ArtImage white = *plain->art;
    for (uint32_t& px : white.pixels) px |= 0xFFFFFF00u;  // RGB to white, alpha kept
    const ArtImage& kept = whites_[name] = std::move(white);
    return &(silhouettes_[name] = Upload(r_, kept));
}

const Texture* TextureSet::Glyph(const ArtImage* glyph) const {
    auto it = glyphs_.find(glyph);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
