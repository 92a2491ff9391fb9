#pragma once
#include <string>

#include "engine/core/Component.h"

/// A row of the keys panel: pressed, it waits for a key and binds it to its game key (the
/// preference `pref`, one of engine::kKeyBindings); its label shows "CAPTION: KEY", the
/// bound key's name or the default's. Escape (or the pad's B, or the back button) while it
/// waits keeps the binding as it was.
class KeyBinder : public engine::Component {
public:
    std::string pref;
    std::string caption;
    std::string fallback;  // the default key's name

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void Bind();
    /// The name of the key bound now, or `fallback`.
    std::string KeyShown() const;

private:
    bool waiting_ = false;
    unsigned ask_ = 0;  // which request for a key is this row's
};
