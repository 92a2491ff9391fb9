#include "engine/ads/HouseAdClient.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ads/HouseAdPanel.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

namespace engine::ads {

namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
constexpr float kFieldTop = Field::kHalfHeight;
constexpr float kFieldWidth = 2 * Field::kHalfWidth;
constexpr float kFieldHeight = 2 * Field::kHalfHeight;

enum class Event { Loaded, Failed, Opening, Closed };

uint64_t Now() {
    return Engine::Get().clock.frame();
}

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

}  // namespace

std::optional<AdMode> AdModeFromName(std::string_view name) {
    if (name == "fill") return AdMode::Fill;
    if (name == "none") return AdMode::None;
    if (name == "fail") return AdMode::Fail;
    return std::nullopt;
}

struct HouseAdClient::Unit {
    bool banner = true;
    int game = 0;                // the game a banner promotes
    uint64_t answerAt = kNever;  // frame in which the pending load answers
    bool loaded = false;
    bool hidden = false;  // a banner after Hide()
    bool open = false;    // an interstitial on the screen
    bool openingDue = false;
    bool closeAsked = false;  // its close button or Escape
    uint64_t closeAt = kNever;
    std::function<void(Event)> deliver;  // calls the view's handler; set by the view
    ObjectRef drawn;

    bool Visible() const { return banner ? loaded && !hidden : open; }
};

namespace {

// Copies the handler before calling it: a handler may destroy the view it belongs to.
void Call(const std::function<void()>& handler) {
    if (std::function<void()> h = handler) h();
}

}  // namespace

class HouseAdClient::Banner final : public BannerView {
public:
    Banner(std::shared_ptr<Unit> u, AdMode mode) : u_(std::move(u)), mode_(mode) {
        u_->deliver = [this](Event e) { Call(e == Event::Loaded ? OnAdLoaded : OnAdFailedToLoad); };
    }
    void LoadAd(const AdRequest&) override {
        if (mode_ != AdMode::None) u_->answerAt = Now() + kAnswerFrames;
    }
    void Show() override { u_->hidden = false; }
    void Hide() override { u_->hidden = true; }
    float GetHeightInPixels() const override {
        return static_cast<float>(Screen::height()) * kBannerShare;
    }

private:
    std::shared_ptr<Unit> u_;
    AdMode mode_;
};

class HouseAdClient::Interstitial final : public InterstitialAd {
public:
    Interstitial(std::shared_ptr<Unit> u, AdMode mode, bool closesItself)
        : u_(std::move(u)), mode_(mode), closesItself_(closesItself) {
        u_->deliver = [this](Event e) {
            switch (e) {
                case Event::Loaded:
                    Call(OnAdLoaded);
                    break;
                case Event::Failed:
                    Call(OnAdFailedToLoad);
                    break;
                case Event::Opening:
                    Call(OnAdOpening);
                    break;
                case Event::Closed:
                    Call(OnAdClosed);
                    break;
            }
        };
    }
    void LoadAd(const AdRequest&) override {
        if (mode_ != AdMode::None) u_->answerAt = Now() + kAnswerFrames;
    }
    bool IsLoaded() const override { return u_->loaded; }
    void Show() override {
        if (!u_->loaded || u_->open) return;
        u_->loaded = false;  // one showing per load
        u_->open = true;
        u_->openingDue = true;
        if (closesItself_) u_->closeAt = Now() + kSelfCloseFrames;
    }

private:
    std::shared_ptr<Unit> u_;
    AdMode mode_;
    bool closesItself_;
};

HouseAdClient::HouseAdClient(AdMode mode, bool closesItself, std::vector<HouseGame> games)
    : mode_(mode), closesItself_(closesItself), games_(std::move(games)) {}

HouseAdClient::~HouseAdClient() = default;

void HouseAdClient::Initialize(std::function<void()> onInitialized) {
    onInitialized_ = std::move(onInitialized);
}

std::shared_ptr<HouseAdClient::Unit> HouseAdClient::NewUnit(bool banner) {
    auto u = std::make_shared<Unit>();
    u->banner = banner;
    if (banner && !games_.empty()) u->game = nextGame_++ % static_cast<int>(games_.size());
    units_.push_back(u);
    return u;
}

std::unique_ptr<BannerView> HouseAdClient::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<Banner>(NewUnit(true), mode_);
}

std::unique_ptr<InterstitialAd> HouseAdClient::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(NewUnit(false), mode_, closesItself_);
}

void HouseAdClient::Tick() {
    if (std::function<void()> done = std::move(onInitialized_)) {
        onInitialized_ = nullptr;
        done();
    }
    const uint64_t now = Now();
    // Work out every answer first: handlers create and destroy units.
    std::vector<std::pair<std::weak_ptr<Unit>, Event>> due;
    for (const std::weak_ptr<Unit>& w : units_) {
        std::shared_ptr<Unit> u = w.lock();
        if (!u) continue;
        if (u->answerAt <= now) {
            u->answerAt = kNever;
            u->loaded = mode_ == AdMode::Fill;
            due.emplace_back(w, u->loaded ? Event::Loaded : Event::Failed);
        }
        if (u->openingDue) {
            u->openingDue = false;
            due.emplace_back(w, Event::Opening);
        }
        if (u->open && (u->closeAsked || u->closeAt <= now)) {
            u->open = u->closeAsked = false;
            u->closeAt = kNever;
            due.emplace_back(w, Event::Closed);
        }
    }
    for (auto& [w, e] : due)
        if (std::shared_ptr<Unit> u = w.lock(); u && u->deliver) u->deliver(e);

    // Pictures follow the units; a removed unit leaves none behind.
    std::vector<std::weak_ptr<Unit>> live;
    for (const std::weak_ptr<Unit>& w : units_) {
        std::shared_ptr<Unit> u = w.lock();
        if (!u) continue;
        live.push_back(w);
        Draw(u);
    }
    for (auto it = drawings_.begin(); it != drawings_.end();) {
        std::shared_ptr<Unit> u = it->first.lock();
        if (u && u->Visible()) {
            ++it;
            continue;
        }
        if (GameObject* go = it->second.get()) Engine::Get().Destroy(*go);
        if (u) u->drawn.Reset();
        it = drawings_.erase(it);
    }
    units_ = std::move(live);
}

void HouseAdClient::Draw(const std::shared_ptr<Unit>& u) {
    if (!u->Visible() || u->drawn) return;
    const nlohmann::json desc = u->banner ? BannerPicture(u->game) : InterstitialPicture();
    GameObject* go = Engine::Get().Instantiate(desc);
    if (!go) return;
    go->DontDestroyOnLoad();
    if (auto* panel = go->GetComponent<HouseAdPanel>()) {
        std::weak_ptr<Unit> w = u;
        panel->onClose = [w] {
            if (std::shared_ptr<Unit> unit = w.lock(); unit && unit->open) unit->closeAsked = true;
        };
        for (const HouseGame& g : games_) panel->links.push_back(g.link);
    }
    u->drawn = go;
    drawings_.emplace_back(u, u->drawn);
}

nlohmann::json HouseAdClient::BannerPicture(int game) const {
    const float h = kFieldHeight * kBannerShare;
    const HouseGame g = game < static_cast<int>(games_.size()) ? games_[game] : HouseGame{};
    nlohmann::json root =
        Panel("AdBanner", 0, kFieldTop - h / 2, kFieldWidth, h, {0.96, 0.78, 0.2, 1}, 900);
    root["children"] = {
        Picture("AdBannerBadge", -1.8f, 0, "ads/badge", 0.6f, 0.4f, 901),
        Label("AdBannerTitle", 0.3f, 0, "PLAY " + g.title, 1, {0.15, 0.1, 0.05, 1}, 901),
    };
    return root;
}

nlohmann::json HouseAdClient::InterstitialPicture() const {
    nlohmann::json root =
        Panel("AdInterstitial", 0, 0, kFieldWidth, kFieldHeight, {0.07, 0.09, 0.16, 1}, 950);
    root["components"].push_back({{"type", "HouseAdPanel"}});
    nlohmann::json children = {
        Picture("AdInterstitialBadge", -1.7f, 3.45f, "ads/badge", 0.6f, 0.4f, 951),
        Label("AdInterstitialTitle", 0, 2.7f, "MORE GAMES", 2, {1, 0.85, 0.3, 1}, 951),
        Label("AdInterstitialHint", 0, -3.3f, "X OR ESC TO CLOSE", 1, {0.6, 0.65, 0.8, 1}, 951),
    };
    for (size_t i = 0; i < games_.size() && i < 3; ++i) {
        const std::string name = "AdGame" + std::to_string(i + 1);
        nlohmann::json card = Panel(name, 0, 1.3f - 1.45f * static_cast<float>(i), 3.9f, 1.15f,
                                    {0.2, 0.26, 0.42, 1}, 951);
        card["children"] = {
            Label(name + "Title", 0, 0.2f, games_[i].title, 1.25f, {1, 1, 1, 1}, 952),
            Label(name + "Store", 0, -0.25f, "FREE ON THE STORE", 1, {0.7, 0.75, 0.9, 1}, 952),
        };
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

}  // namespace engine::ads
