#include "engine/core/Device.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"

namespace engine {

namespace {

Device* installed = nullptr;

Device& Default() {
    static std::unique_ptr<Device> d = [] {
        StaticState::Add([] { d = std::make_unique<Device>(); });  // a new run quits nothing
        return std::make_unique<Device>();
    }();
    return *d;
}

}  // namespace

Device& Device::Get() {
    return installed ? *installed : Default();
}

void Device::Install(Device* d) {
    installed = d;
}

// The default device belongs to runs without a screen: each call is a trace event. A call
// before any engine exists has nothing to write to.
void Device::OpenURL(const std::string& url) {
    if (Engine::Exists()) Engine::Get().trace.Begin("open").Str("url", url);
}

std::string Device::KeyName(int code) const {
    return "KEY " + std::to_string(code);
}

bool Device::ShareText(const std::string& subject, const std::string& text) {
    if (Engine::Exists())
        Engine::Get().trace.Begin("share").Str("subject", subject).Str("text", text);
    return true;
}

void Device::Quit() {
    if (quitting_) return;
    quitting_ = true;
    if (Engine::Exists()) Engine::Get().trace.Begin("quit");
}

}  // namespace engine
