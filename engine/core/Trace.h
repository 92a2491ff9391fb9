#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The event trace: JSON Lines, one event per line, each starting with the frame number
/// "f" and the event type "ev". Keys keep the order they are added in, and numbers are
/// written in their shortest exact form, so equal runs give byte-identical files.
class Trace {
public:
    class Event {
    public:
        Event(Trace* t, uint64_t frame, std::string_view ev);
        Event(Event&&) = delete;
        ~Event();
        Event& Str(std::string_view key, std::string_view v);
        Event& Int(std::string_view key, int64_t v);
        Event& Num(std::string_view key, float v);
        Event& Bool(std::string_view key, bool v);
        /// A list of integers.
        Event& Ints(std::string_view key, std::initializer_list<int64_t> v);

    private:
        void Key(std::string_view key);
        Trace* t_;
        std::string line_;
    };

    /// Opens (truncates) `path`; false with `error` set if it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool on() const { return file_ != nullptr; }
    /// An event for the current frame; writes nothing when tracing is off.
    Event Begin(std::string_view ev);
    void Flush();
    /// Closes the file; false with `error` set if any write or the close failed.
    bool Finish(std::string& error);
    void Close() { file_.reset(); }
    /// Whether a write has failed since the file was opened.
    bool failed() const { return failed_; }

    static void AppendString(std::string& out, std::string_view s);
    static void AppendNumber(std::string& out, float v);

private:
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    void Write(const std::string& line);

    std::unique_ptr<FILE, Closer> file_;
    std::string path_;
    bool failed_ = false;
};

/// An event of the running engine's trace for the current frame; writes nothing when
/// tracing is off.
Trace::Event TraceEvent(std::string_view ev);

}  // namespace engine
