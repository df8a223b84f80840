/*
 * Parses JSON text behind a nesting check and words the errors and notes of Reader. The reading
 * templates keep path_ up to date while they descend; Where joins it into a location, which Fail
 * and NoteMissing put in front of their messages.
 */
#include "engine/json/Json.h"

namespace engine::json {

// Scans brackets without parsing or recursion: "[[1]]" exceeds a limit of 1 at the second bracket.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') inText = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Result<Json> ParseText(std::string_view text) {
    // Must run before the parse, so that a too deep text is refused before any value is built from
    // it.
    if (NestsDeeperThan(text, MaxNesting))
        return Result<Json>::Fail("the text nests deeper than " + std::to_string(MaxNesting) + " levels");
    try {
        return Result<Json>::Ok(Json::parse(text.begin(), text.end()));
    } catch (const Json::exception& e) {
        return Result<Json>::Fail(e.what());
    }
}

namespace detail {

const char* KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

void Reader::NoteMissing(std::string_view key) {
    std::string where = Where();
    missing.push_back((where == "(top)" ? std::string() : where + ": ") + std::string(key) + " is missing");
}

std::string Reader::RecordLabel(const Json& e) {
    if (!e.is_object()) return {};
    auto number = [&](const char* key) -> std::string {
        auto it = e.find(key);
        if (it == e.end() || !(it->is_number_integer() || it->is_string())) return std::string();
        // Texts keep their JSON quotes here, and invalid UTF-8 is replaced because a strict dump
        // would throw.
        std::string text = it->dump(-1, ' ', false, Json::error_handler_t::replace);
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    };
    if (auto id = number("id"); !id.empty()) return " (id " + id + ")";
    // Both keys are needed: zone 3 and stage 7 give " (3-7)".
    if (auto zone = number("zone"), stage = number("stage"); !zone.empty() && !stage.empty())
        return " (" + zone + "-" + stage + ")";
    if (auto lv = number("lv"); !lv.empty()) return " (lv " + lv + ")";
    if (auto rank = number("rank"); !rank.empty()) return " (rank " + rank + ")";
    return {};
}

std::string Reader::Where() const {
    std::string w;
    for (const auto& p : path_) w += p;
    // Path parts bring their own "." or "[i]", so a leading dot is removed.
    if (!w.empty() && w[0] == '.') w.erase(0, 1);
    return w.empty() ? "(top)" : w;
}

bool Reader::Fail(std::string_view expected, const Json& j) {
    std::string found = KindName(j);
    // Lists and objects are named by kind alone, which keeps their contents out of the message;
    // null would just repeat itself.
    if (j.is_primitive() && !j.is_null()) found += " (" + j.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
    error = Where() + ": expected " + std::string(expected) + ", found " + found;
    // The constant false lets callers write return Fail(...).
    return false;
}

}  // namespace detail
}  // namespace engine::json
