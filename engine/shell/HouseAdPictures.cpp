/*
 * Puts the house ads on screen as ordinary game objects: each picture is put together as a JSON
 * description, instantiated by the engine and handed back as a reference. The interstitial's
 * buttons reach its HouseAdPanel by object name and action name, so those strings must agree with
 * the root object and with the panel. Remove and SetShown do nothing when the reference no longer
 * leads to an object.
 */
#include "engine/shell/HouseAdPictures.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/shell/HouseAdPanel.h"

namespace engine::ads {

namespace {

constexpr float kFieldTop = Field::kHalfHeight;
constexpr float kFieldWidth = 2 * Field::kHalfWidth;
constexpr float kFieldHeight = 2 * Field::kHalfHeight;

// The extra braces make "components" a list of one object, so callers can append to it. The Image
// has to stay first, because Picture sets the sprite on entry 0.
nlohmann::json Panel(const std::string& name, float x, float y, float w, float h,
                     nlohmann::json color, int order) {
    return {{"name", name},
            {"position", {x, y}},
            {"components",
             {{{"type", "Image"},
               {"size", {w, h}},
               {"color", std::move(color)},
               {"sortingOrder", order}}}}};
}

nlohmann::json Label(const std::string& name, float x, float y, const std::string& text,
                     float fontSize, nlohmann::json color, int order) {
    return {{"name", name},
            {"position", {x, y}},
            {"components",
             {{{"type", "Text"},
               {"text", text},
               {"fontSize", fontSize},
               {"color", std::move(color)},
               {"sortingOrder", order}}}}};
}

nlohmann::json Picture(const std::string& name, float x, float y, const std::string& sprite,
                       float w, float h, int order) {
    nlohmann::json p = Panel(name, x, y, w, h, {1, 1, 1, 1}, order);
    p["components"][0]["sprite"] = sprite;
    return p;
}

nlohmann::json BannerPicture(const HouseGame& g) {
    const float h = kFieldHeight * HouseAdClient::kBannerShare;
    // The position is the banner's centre: half its height below the field's top brings its upper
    // edge level with that top. With a top of 4 and a height of 0.8, y would be 3.6.
    nlohmann::json root =
        Panel("AdBanner", 0, kFieldTop - h / 2, kFieldWidth, h, {0.96, 0.78, 0.2, 1}, 900);
    root["children"] = {
        Picture("AdBannerBadge", -1.8f, 0, "ads/badge", 0.6f, 0.4f, 901),
        Label("AdBannerTitle", 0.3f, 0, "PLAY " + g.title, 1, {0.15, 0.1, 0.05, 1}, 901),
    };
    return root;
}

nlohmann::json InterstitialPicture(const std::vector<HouseGame>& games) {
    nlohmann::json root =
        Panel("AdInterstitial", 0, 0, kFieldWidth, kFieldHeight, {0.07, 0.09, 0.16, 1}, 950);
    // The panel sits on the root because the buttons below name "AdInterstitial" as their target.
    root["components"].push_back({{"type", "HouseAdPanel"}});
    nlohmann::json children = {
        Picture("AdInterstitialBadge", -1.7f, 3.45f, "ads/badge", 0.6f, 0.4f, 951),
        Label("AdInterstitialTitle", 0, 2.7f, "MORE GAMES", 2, {1, 0.85, 0.3, 1}, 951),
        Label("AdInterstitialHint", 0, -3.3f, "X OR ESC TO CLOSE", 1, {0.6, 0.65, 0.8, 1}, 951),
    };
    // At most three cards are made, at y 1.3, -0.15 and -1.6. The step of 1.45 leaves a gap of 0.3
    // between cards 1.15 high.
    for (size_t i = 0; i < games.size() && i < 3; ++i) {
        const std::string name = "AdGame" + std::to_string(i + 1);
        nlohmann::json card = Panel(name, 0, 1.3f - 1.45f * static_cast<float>(i), 3.9f, 1.15f,
                                    {0.2, 0.26, 0.42, 1}, 951);
        card["children"] = {
            Label(name + "Title", 0, 0.2f, games[i].title, 1.25f, {1, 1, 1, 1}, 952),
            Label(name + "Store", 0, -0.25f, "FREE ON THE STORE", 1, {0.7, 0.75, 0.9, 1}, 952),
        };
        // Action names count from 1 while OpenGame's index and `links` count from 0: the card
        // AdGame1, with OpenGame1, belongs to games[0].
        card["components"].push_back(
            {{"type", "Button"},
             {"target", "AdInterstitial"},
             {"onPress", "HouseAdPanel.OpenGame" + std::to_string(i + 1)}});
        children.push_back(std::move(card));
    }
    nlohmann::json close = Picture("AdClose", 1.75f, 3.45f, "ads/close", 0.6f, 0.6f, 953);
    close["components"].push_back(
        {{"type", "Button"}, {"target", "AdInterstitial"}, {"onPress", "HouseAdPanel.Close"}});
    children.push_back(std::move(close));
    root["children"] = std::move(children);
    return root;
}

// Builds `desc` as an object that survives scene loads.
GameObject* Put(const nlohmann::json& desc) {
    GameObject* go = Engine::Get().Instantiate(desc);
    // A null from Instantiate is passed on, so callers must allow for it.
    if (go) go->DontDestroyOnLoad();
    return go;
}

}  // namespace

float HouseAdPictures::ScreenHeight() const {
    return static_cast<float>(Screen::height());
}

ObjectRef HouseAdPictures::ShowBanner(const HouseGame& game) {
    return Put(BannerPicture(game));
}

ObjectRef HouseAdPictures::ShowInterstitial(const std::vector<HouseGame>& games,
                                            std::function<void()> onClose) {
    GameObject* go = Put(InterstitialPicture(games));
    // An empty reference says that nothing was put up; `onClose` is then dropped without being
    // called.
    if (!go) return {};
    if (auto* panel = go->GetComponent<HouseAdPanel>()) {
        panel->onClose = std::move(onClose);
        // Links are added in the order of `games`, the same order as the cards, so positions
        // match. Games past the third get a link here but no card.
        for (const HouseGame& g : games) panel->links.push_back(g.link);
    }
    return go;
}

void HouseAdPictures::Remove(ObjectRef picture) {
    if (GameObject* go = picture.get()) Engine::Get().Destroy(*go);
}

void HouseAdPictures::SetShown(ObjectRef picture, bool shown) {
    // SetActive is called only when the state differs, so repeating a call with the same `shown`
    // has no effect.
    if (GameObject* go = picture.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace engine::ads
