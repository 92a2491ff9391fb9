/*
 * Builds trace events as JSON text in memory and writes each as one line when the event object
 * dies. Begin hands out an Event tied to the trace, or to nothing when no file is open; the
 * chained calls append to its line, and its destructor closes the object and passes it to Write.
 * Failed writes and flushes are remembered in one flag, which Finish turns into an error.
 */
#include "engine/core/Trace.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace engine {

bool Trace::Open(const std::string& path, std::string& error) {
    file_.reset(OpenFile(PathFromUtf8(path), "wb"));
    path_ = path;
    failed_ = false;
    if (!file_) error = "cannot write trace file '" + path + "'";
    return file_ != nullptr;
}

void Trace::Write(const std::string& line) {
    // No check for an open file here: an Event holds a trace pointer only if the file was open at
    // Begin, so it must stay open until that event has died.
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size()) failed_ = true;
}

Trace::Event Trace::Begin(std::string_view ev) {
    return Event(on() ? this : nullptr, Engine::Get().clock.frame(), ev);
}

void Trace::Flush() {
    if (file_ && std::fflush(file_.get()) != 0) failed_ = true;
}

bool Trace::Finish(std::string& error) {
    if (file_) {
        Flush();
        // release() takes the file from the pointer first, so Closer cannot close it a second
        // time; closing by hand makes the result available.
        if (std::fclose(file_.release()) != 0) failed_ = true;
    }
    if (failed_) error = "cannot write trace file '" + path_ + "' (device full or gone)";
    return !failed_;
}

void Trace::AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Trace::AppendNumber(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    // to_chars adds no terminating zero, so the end comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

Trace::Event::Event(Trace* t, uint64_t frame, std::string_view ev) : t_(t) {
    if (!t_) return;
    line_ = "{\"f\":" + std::to_string(frame) + ",\"ev\":";
    AppendString(line_, ev);
}

Trace::Event::~Event() {
    if (!t_) return;
    line_ += "}\n";
    t_->Write(line_);
}

void Trace::Event::Key(std::string_view key) {
    // The comma always fits, since the constructor has already written "f" and "ev".
    line_ += ',';
    AppendString(line_, key);
    line_ += ':';
}

Trace::Event& Trace::Event::Str(std::string_view key, std::string_view v) {
    if (t_) Key(key), AppendString(line_, v);
    return *this;
}

Trace::Event& Trace::Event::Int(std::string_view key, int64_t v) {
    if (t_) Key(key), line_ += std::to_string(v);
    return *this;
}

Trace::Event& Trace::Event::Ints(std::string_view key, std::initializer_list<int64_t> v) {
    if (!t_) return *this;
    Key(key);
    line_ += '[';
    for (int64_t n : v) {
        if (line_.back() != '[') line_ += ',';
        line_ += std::to_string(n);
    }
    line_ += ']';
    return *this;
}

Trace::Event& Trace::Event::Num(std::string_view key, float v) {
    if (t_) Key(key), AppendNumber(line_, v);
    return *this;
}

Trace::Event& Trace::Event::Bool(std::string_view key, bool v) {
    if (t_) Key(key), line_ += v ? "true" : "false";
    return *this;
}

}  // namespace engine
