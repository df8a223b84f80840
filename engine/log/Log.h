#pragma once
// The engine's log: plain, warning and error entries (and debug, for noisy detail) sent to
// every registered sink. The default sink writes to standard error; tests capture entries.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct Entry {
    Level level = Level::Info;
    std::string text;
};

using Sink = std::function<void(const Entry&)>;

// Adds a sink and returns its id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Whether the standard-error sink is on (it is by default; the test harness turns it off).
void SetConsoleEnabled(bool enabled);
// Entries below this level (Info unless set) are not written to standard error; sinks
// still get every entry, so tests capture debug lines whatever the console shows.
void SetMinimumLevel(Level level);
// "debug", "info", "warning" or "error" (any case); none for another name.
std::optional<Level> LevelFromName(std::string_view name);

void Write(Level level, std::string_view text);
inline void Debug(std::string_view text) { Write(Level::Debug, text); }
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <class... A> void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Debugf(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }

// Collects every entry written while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    // Whether any entry (of at least the given level) contains the text.
    bool Contains(std::string_view text, Level atLeast = Level::Debug) const;
    int Count(Level level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int sink_ = 0;
};

}  // namespace engine::log
