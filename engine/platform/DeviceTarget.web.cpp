/*
 * Answers the device's target questions in the browser through JavaScript functions embedded with
 * EM_JS, which take C string pointers and return 0 or 1.
 */
#include "engine/platform/DeviceTarget.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(int, PageHasTouch, (), {
    return (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) ? 1 : 0;
});

// The browser's share sheet where it has one (phones), else the clipboard.
EM_JS(int, PageShare, (const char* subject, const char* text), {
    const title = UTF8ToString(subject);
    const body = UTF8ToString(text);
    if (navigator.share) {
        // The promise rejects when the user closes the sheet; the empty catch keeps that from
        // becoming an unhandled rejection.
        navigator.share({title : title, text : body}).catch(function(){});
        return 0;
    }
    if (navigator.clipboard)
        navigator.clipboard.writeText(title + ' \u2014 ' + body).catch(function(){});
    return 1;
});

}  // namespace

bool TouchScreenFromStart() {
    return PageHasTouch() != 0;
}

bool ShareOnTarget(const std::string& subject, const std::string& text) {
    return PageShare(subject.c_str(), text.c_str()) != 0;
}

}  // namespace engine
