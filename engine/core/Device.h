#pragma once
#include <string>

namespace engine {

/// The device around the game: web links, sharing, the on-screen touch controls and
/// quitting. The windowed session installs the real one for its run; headless runs and
/// tests keep the default, which opens nothing and writes trace events instead ("open",
/// "share", "quit").
class Device {
public:
    virtual ~Device() = default;

    /// The installed device, else the default one.
    static Device& Get();
    /// Makes `d` the device (nullptr: the default again). The owner uninstalls it before
    /// it goes.
    static void Install(Device* d);

    /// Opens `url` in the browser or the store app; fire-and-forget.
    virtual void OpenURL(const std::string& url);
    /// Offers `text` with `subject` to the player's other apps. True when it went to the
    /// clipboard instead of a share sheet, so the game should say so.
    virtual bool ShareText(const std::string& subject, const std::string& text);
    /// Whether the on-screen touch controls show: on a touch screen from the start, on the
    /// desktop once the screen has been touched (a mouse click is not a touch).
    virtual bool TouchControls() const { return true; }

    /// The local date as YYYYMMDD, for the table of best games; 0 where a run must not
    /// depend on the clock (the default device: headless runs and tests).
    virtual int Today() const { return 0; }
    /// What the player calls the key of device code `code` (a bound key): "J", "LEFT SHIFT".
    virtual std::string KeyName(int code) const;

    /// Asks the run to end after this frame.
    void Quit();
    bool quitting() const { return quitting_; }

private:
    bool quitting_ = false;
};

}  // namespace engine
