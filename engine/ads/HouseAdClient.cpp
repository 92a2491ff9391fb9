/*
 * Answers ad requests by counting frames, with no network. A view and the client share a Unit:
 * calls on the view only change its state, and Tick turns that state into events and pictures. The
 * view owns the unit while the client keeps weak references, so destroying a view drops its
 * pending events at once and its picture in the next Tick. A Tick runs the initialization
 * callback, then the due events, then the pictures, so what a handler changes is drawn in the same
 * Tick.
 */
#include "engine/ads/HouseAdClient.h"

#include <limits>

#include "engine/core/Engine.h"

namespace engine::ads {

namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
enum class Event { Loaded, Failed, Opening, Closed };

uint64_t Now() {
    return Engine::Get().clock.frame();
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
    bool Hidden() const { return banner && loaded && hidden; }
};

namespace {

// Copies the handler before calling it: a handler may destroy the view it belongs to.
void Call(const std::function<void()>& handler) {
    if (std::function<void()> h = handler) h();
}

}  // namespace

class HouseAdClient::Banner final : public BannerView {
public:
    Banner(std::shared_ptr<Unit> u, AdMode mode, std::shared_ptr<const HouseAdView> view)
        : u_(std::move(u)), mode_(mode), view_(std::move(view)) {
        // Holds a plain `this`: the view owns the unit, so once the view is gone Tick can no
        // longer lock the unit and call this. The handlers are read at delivery, so they may be
        // assigned after construction.
        u_->deliver = [this](Event e) { Call(e == Event::Loaded ? OnAdLoaded : OnAdFailedToLoad); };
    }
    void LoadAd(const AdRequest&) override {
        // In mode None `answerAt` stays kNever and no event comes. Otherwise a load asked for in
        // frame 100 answers in the first Tick at frame 160 or later; another call before then
        // restarts the wait.
        if (mode_ != AdMode::None) u_->answerAt = Now() + kAnswerFrames;
    }
    void Show() override { u_->hidden = false; }
    void Hide() override { u_->hidden = true; }
    float GetHeightInPixels() const override {
        return view_ ? view_->ScreenHeight() * kBannerShare : 0.f;
    }

private:
    std::shared_ptr<Unit> u_;
    AdMode mode_;
    std::shared_ptr<const HouseAdView> view_;  // shared: a banner may outlive its client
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

HouseAdClient::HouseAdClient(AdMode mode, bool closesItself, std::vector<HouseGame> games,
                             std::unique_ptr<HouseAdView> view)
    : mode_(mode), closesItself_(closesItself), games_(std::move(games)), view_(std::move(view)) {}

HouseAdClient::~HouseAdClient() = default;

void HouseAdClient::Initialize(std::function<void()> onInitialized) {
    onInitialized_ = std::move(onInitialized);
}

std::shared_ptr<HouseAdClient::Unit> HouseAdClient::NewUnit(bool banner) {
    auto u = std::make_shared<Unit>();
    u->banner = banner;
    // With three games successive banners get 0, 1, 2, 0. With none the index stays 0, the modulo
    // by zero is avoided and Draw falls back to an empty HouseGame.
    if (banner && !games_.empty()) u->game = nextGame_++ % static_cast<int>(games_.size());
    units_.push_back(u);
    return u;
}

std::unique_ptr<BannerView> HouseAdClient::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<Banner>(NewUnit(true), mode_, view_);
}

std::unique_ptr<InterstitialAd> HouseAdClient::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(NewUnit(false), mode_, closesItself_);
}

void HouseAdClient::Tick() {
    if (std::function<void()> done = std::move(onInitialized_)) {
        // A moved-from std::function has an unspecified value, so it is cleared; doing so before
        // the call keeps a callback that `done` itself passes to Initialize for the next Tick.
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
    // Locked again because an earlier handler may have destroyed the unit; the lock also keeps
    // `deliver` alive while its own handler destroys the view.
    for (auto& [w, e] : due)
        if (std::shared_ptr<Unit> u = w.lock(); u && u->deliver) u->deliver(e);

    // Pictures follow the units; a removed unit leaves none behind.
    std::vector<std::weak_ptr<Unit>> live;
    // Walks `units_` anew after the handlers, so units they created are kept and those they
    // destroyed drop out.
    for (const std::weak_ptr<Unit>& w : units_) {
        std::shared_ptr<Unit> u = w.lock();
        if (!u) continue;
        live.push_back(w);
        Draw(u);
    }
    for (auto it = drawings_.begin(); it != drawings_.end();) {
        std::shared_ptr<Unit> u = it->first.lock();
        if (u && (u->Visible() || u->Hidden())) {
            view_->SetShown(it->second, u->Visible());
            ++it;
            continue;
        }
        // Reached by a closed interstitial or a unit whose view is gone. Resetting `drawn` lets
        // Draw build a new page for the next showing. `view_` is set here, since Draw records
        // pictures only when there is a view.
        view_->Remove(it->second);
        if (u) u->drawn.Reset();
        it = drawings_.erase(it);
    }
    units_ = std::move(live);
}

void HouseAdClient::Draw(const std::shared_ptr<Unit>& u) {
    if (!view_ || !u->Visible() || u->drawn) return;
    if (u->banner) {
        const int n = static_cast<int>(games_.size());
        u->drawn = view_->ShowBanner(u->game < n ? games_[u->game] : HouseGame{});
    } else {
        std::weak_ptr<Unit> w = u;
        // Only marks the request: a Tick closes the unit and sends Closed, so no event fires
        // inside the page's own input handling. The weak reference keeps the page from prolonging
        // the unit's life.
        u->drawn = view_->ShowInterstitial(games_, [w] {
            if (std::shared_ptr<Unit> unit = w.lock(); unit && unit->open) unit->closeAsked = true;
        });
    }
    // An empty result is not recorded, so the next Tick tries again while the unit is visible.
    if (u->drawn) drawings_.emplace_back(u, u->drawn);
}

}  // namespace engine::ads
