#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Data;

/// Which of the 32 layers make contacts with which. Every pair collides unless ignored.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { rows_.fill(~0u); }
    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

    bool Collides(int a, int b) const { return rows_[Index(a)] >> Index(b) & 1u; }
    void SetIgnore(int a, int b, bool ignore);

    /// Reads {"ignore": [[a, b], ...]}, each layer a name from layers.json or a number;
    /// throws DataError naming `where` on a fault.
    static LayerMatrix FromJson(const nlohmann::json& j, const Data& data,
                                const std::string& where);

private:
    static unsigned Index(int layer) { return static_cast<unsigned>(layer) & 31u; }
    std::array<uint32_t, kLayers> rows_;
};

}  // namespace engine
