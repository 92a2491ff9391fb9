// A template file's text in place of one of the game's own templates (the one its "name"
// gives, else one picked by its length), instantiated as the game instantiates templates
// and checked as at start-up, where the spawners check the flyer templates against every
// scene's paths. The game's own template is put back afterwards.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "FuzzEngine.h"
#include "engine/core/DataCheck.h"

namespace {

// The game's own templates by name, as their files hold them.
const std::map<std::string, std::string>& Originals() {
    static const std::map<std::string, std::string> originals = [] {
        std::map<std::string, std::string> out;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::AssetFolder() / "templates"))
            out[entry.path().stem().string()] = engine::ReadDataFile(entry.path());
        return out;
    }();
    return originals;
}

const std::string& NameFor(const std::string& text) {
    const auto& originals = Originals();
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object())
        if (auto name = j.find("name"); name != j.end() && name->is_string())
            if (auto it = originals.find(name->get<std::string>()); it != originals.end())
                return it->first;
    return std::next(originals.begin(), static_cast<long>(text.size() % originals.size()))->first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzzing::SharedEngine();
    const std::string text = fuzzing::Text(data, size);
    const std::string& name = NameFor(text);
    try {
        e.data.PutTemplate(name, text);
        e.Instantiate(engine::TemplateRef{name}, {1, 2, 0});
    } catch (const engine::DataError&) {
    }
    fuzzing::ClearWorld(e);
    try {
        engine::RunDataChecks(e.data);
    } catch (const engine::DataError&) {
    }
    e.data.PutTemplate(name, Originals().at(name));
    return 0;
}
