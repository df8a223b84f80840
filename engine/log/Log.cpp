/*
 * Sends each log entry to standard error and to the registered sinks, all from one shared state.
 * Write applies the minimum level to the console alone, then hands the entry to the sinks in the
 * order they were added. Capture is itself such a sink, registered for as long as it lives.
 */
#include "engine/log/Log.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace engine::log {
namespace {

struct State {
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool console = true;
    Level minimum = Level::Info;
};

State& S() {
    // Built on first use, so static initialisers elsewhere can already log.
    static State s;
    return s;
}

const char* Prefix(Level level) {
    switch (level) {
        case Level::Debug: return "[debug] ";
        case Level::Info: return "";
        case Level::Warning: return "[warning] ";
        case Level::Error: return "[error] ";
    }
    return "";
}

}  // namespace

int AddSink(Sink sink) {
    int id = S().nextId++;
    S().sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveSink(int id) { S().sinks.erase(id); }
void SetConsoleEnabled(bool enabled) { S().console = enabled; }
void SetMinimumLevel(Level level) { S().minimum = level; }

std::optional<Level> LevelFromName(std::string_view name) {
    std::string lower(name);
    // The unsigned char cast matters: tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, Level, std::less<>> levels = {
        {"debug", Level::Debug}, {"info", Level::Info}, {"warning", Level::Warning}, {"error", Level::Error}};
    const auto it = levels.find(lower);
    if (it == levels.end()) return std::nullopt;
    return it->second;
}

void Write(Level level, std::string_view text) {
    State& s = S();
    // With the minimum at Info, a Debug text stops here uncopied unless some sink wants it.
    if (level < s.minimum && s.sinks.empty()) return;
    // The copy also ends the text with the null that %s needs; a string_view may lack one.
    Entry e{level, std::string(text)};
    if (s.console && level >= s.minimum) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), e.text.c_str());
    }
    // A sink may add or remove sinks; walk a copy.
    auto sinks = s.sinks;
    // A sink removed during this walk still gets the current entry; one added starts with the
    // next.
    for (auto& [id, sink] : sinks) sink(e);
}

Capture::Capture() {
    sink_ = AddSink([this](const Entry& e) { entries_.push_back(e); });
}

Capture::~Capture() { RemoveSink(sink_); }

bool Capture::Contains(std::string_view text, Level atLeast) const {
    for (auto& e : entries_)
        if (e.level >= atLeast && e.text.find(text) != std::string::npos) return true;
    return false;
}

int Capture::Count(Level level) const {
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace engine::log
