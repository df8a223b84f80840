#include "engine/json/Json.h"

namespace engine::json {

Result<Json> ParseText(std::string_view text) {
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

std::string Reader::Where() const {
    std::string w;
    for (const auto& p : path_) w += p;
    if (!w.empty() && w[0] == '.') w.erase(0, 1);
    return w.empty() ? "(top)" : w;
}

bool Reader::Fail(std::string_view expected, const Json& j) {
    std::string found = KindName(j);
    if (j.is_primitive() && !j.is_null()) found += " (" + j.dump(-1, ' ', false, Json::error_handler_t::replace) + ")";
    error = Where() + ": expected " + std::string(expected) + ", found " + found;
    return false;
}

}  // namespace detail
}  // namespace engine::json
