/*
 * Turns JSON text into a tree and words the messages for data that doesn't fit. ParseText drives
 * nlohmann's event parser through a builder that counts open containers, and reports failures as a
 * failed Result instead of an exception. The Reader methods work on a parsed tree: Where spells
 * out the current path, and both NoteMissing and Fail put it into their messages.
 */
#include "engine/json/Json.h"

namespace engine::json {

namespace {

// nlohmann's own tree builder, refusing arrays and objects nested deeper than the limit as it
// meets them, so that the depth costs no pass of its own over the text.
class DepthLimitedBuilder {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit DepthLimitedBuilder(Json& root) : builder_(root) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() { return builder_.null(); }
    bool boolean(bool v) { return builder_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return builder_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return builder_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return builder_.number_float(v, s); }
    bool string(Json::string_t& v) { return builder_.string(v); }
    bool binary(Json::binary_t& v) { return builder_.binary(v); }
    bool key(Json::string_t& v) { return builder_.key(v); }
    // The depth test comes first, so a refused container never reaches the inner builder;
    // returning false makes the parser stop there.
    bool start_object(std::size_t n) { return Deeper() && builder_.start_object(n); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && builder_.start_array(n); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        return builder_.parse_error(position, token, e);  // throws the parser's own error
    }

private:
    bool Deeper() {
        // Siblings don't add up, because each end event counts back down. With a limit of 2,
        // [[1],[2]] passes and [[[1]]] stops at its third bracket.
        if (++depth_ <= MaxNesting) return true;
        tooDeep_ = true;
        return false;
    }

    Builder builder_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

Result<Json> ParseText(std::string_view text) {
    Json root;
    DepthLimitedBuilder builder(root);
    try {
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return Result<Json>::Ok(std::move(root));
    } catch (const Json::exception& e) {
        return Result<Json>::Fail(e.what());
    }
    // Reached only when a callback returned false without throwing, since malformed text has
    // already left through the catch. The partly built root is dropped.
    if (builder.tooDeep()) return Result<Json>::Fail("the text nests deeper than " + std::to_string(MaxNesting) + " levels");
    return Result<Json>::Fail("the text could not be parsed");
}

namespace detail {

const char* KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        // The parser stores non-negative integers as unsigned and negative ones as signed, so both
        // share one wording.
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// Adds to a list and leaves error alone, so several absences can be gathered. At the top level the
// place is left out: "name is missing", but "items[2]: name is missing" deeper down.
void Reader::NoteMissing(std::string_view key) {
    std::string where = Where();
    missing.push_back((where == "(top)" ? std::string() : where + ": ") + std::string(key) + " is missing");
}

std::string Reader::RecordLabel(const Json& e) {
    if (!e.is_object()) return {};
    auto number = [&](const char* key) -> std::string {
        auto it = e.find(key);
        if (it == e.end() || !(it->is_number_integer() || it->is_string())) return std::string();
        // dump keeps the quotes around texts, and the replace handler substitutes invalid UTF-8
        // where the default one would throw.
        std::string text = it->dump(-1, ' ', false, Json::error_handler_t::replace);
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    };
    if (auto id = number("id"); !id.empty()) return " (id " + id + ")";
    // Both parts are needed: zone 3 and stage 4 give " (3-4)", while a zone alone falls through to
    // lv and rank.
    if (auto zone = number("zone"), stage = number("stage"); !zone.empty() && !stage.empty())
        return " (" + zone + "-" + stage + ")";
    if (auto lv = number("lv"); !lv.empty()) return " (lv " + lv + ")";
    if (auto rank = number("rank"); !rank.empty()) return " (rank " + rank + ")";
    return {};
}

std::string Reader::Where() const {
    std::string w;
    for (const Step& step : path_) {
        if (step.isKey) {
            if (!w.empty()) w += '.';
            w += step.key;
        } else {
            w += '[';
            w += std::to_string(step.index);
            w += ']';
            // Yields paths such as "items[2] (id 7).name".
            if (step.element) w += RecordLabel(*step.element);
        }
    }
    return w.empty() ? "(top)" : w;
}

bool Reader::Fail(std::string_view expected, const Json& j) {
    std::string found = KindName(j);
    // Lists and objects are named by kind only, which keeps whole subtrees out of the message;
    // null would merely repeat itself.
    if (j.is_primitive() && !j.is_null()) found += " (" + j.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
    error = Where() + ": expected " + std::string(expected) + ", found " + found;
    return false;
}

}  // namespace detail
}  // namespace engine::json
