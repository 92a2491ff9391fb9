#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// A UI text label in the game's bitmap font, in screen space anchored to the play field.
/// An alpha of 0 hides it. Every change of `text` is reported as a "label" trace event.
class Text final : public Component {
public:
    Color color;
    float fontSize = 1;  // multiples of the font's own pixel size
    int alignment = 0;   // -1 left, 0 centre, 1 right of the object's position
    int sortingOrder = 0;
    /// Drawn one font pixel around every glyph, so the label reads over any art; alpha 0:
    /// no outline.
    Color outline{0, 0, 0, 0};

    const std::string& text() const { return text_; }
    void SetText(std::string t);

    void Fields(FieldVisitor& v) override;

private:
    std::string text_;
};

}  // namespace engine
