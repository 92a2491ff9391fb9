/*
 * Keeps one row of 32 bits per layer, a set bit meaning that the two layers collide, and builds a
 * matrix from JSON by clearing the listed pairs from one where everything collides.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Data.h"

namespace engine {

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    const unsigned ia = Index(a), ib = Index(b);
    if (ignore) {
        // Both rows change together so that the answer does not depend on argument order: ignoring
        // 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
        rows_[ia] &= ~(1u << ib);
        rows_[ib] &= ~(1u << ia);
    } else {
        rows_[ia] |= 1u << ib;
        rows_[ib] |= 1u << ia;
    }
}

namespace {
int LayerOf(const nlohmann::json& j, const Data& data, const std::string& where) {
    // A value that Int32Of cannot give becomes -1 and fails the same range check as a bad number.
    const int layer = j.is_string() ? data.Layer(j.get<std::string>()) : Int32Of(j).value_or(-1);
    if (!LayerMatrix::Valid(layer))
        throw DataError(where + ": unknown layer " + j.dump() +
                        " (a name from layers.json or 0 to 31)");
    return layer;
}
}  // namespace

LayerMatrix LayerMatrix::FromJson(const nlohmann::json& j, const Data& data,
                                  const std::string& where) {
    if (!j.is_object()) throw DataError(where + ": expected {\"ignore\": [[a, b], ...]}");
    LayerMatrix m;
    for (auto& [key, value] : j.items())
        if (key != "ignore") throw DataError(where + ": unknown key '" + key + "'");
    auto ignore = j.find("ignore");
    if (ignore == j.end()) return m;
    if (!ignore->is_array()) throw DataError(where + ": 'ignore' must be a list of layer pairs");
    for (auto& pair : *ignore) {
        if (!pair.is_array() || pair.size() != 2)
            throw DataError(where + ": " + pair.dump() + " is not a pair of layers");
        m.SetIgnore(LayerOf(pair[0], data, where), LayerOf(pair[1], data, where), true);
    }
    return m;
}

}  // namespace engine
