#pragma once
// Reading master tables: the engine's JSON reader (engine/json), which every file of the game
// goes through, with what tables add to it. Absent keys keep the values a new record has,
// unknown keys are ignored, integers are read exactly (ids are full 64-bit), a value of the
// wrong kind is an error naming its key path, and a record that lacks a key it requires is
// read with the default and noted, so that the table's loader can report it.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace Pellmora::MasterJson {

using Json = nlohmann::json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole table text into a new T; the top level must be an object. Throws Error with
// the reason. The required keys that records lack are added to *missing.
template <class T>
std::shared_ptr<T> ParseTable(std::string_view text, std::vector<std::string>* missing = nullptr) {
    auto parsed = engine::json::ParseText(text);
    if (!parsed) throw Error("the text is not valid JSON (" + parsed.error + ")");
    if (!parsed->is_object()) throw Error(std::string("expected an object at the top, found ") + parsed->type_name());
    auto table = std::make_shared<T>();
    if (auto error = engine::json::ReadInto(*parsed, *table, missing)) throw Error(*error);
    return table;
}

}  // namespace Pellmora::MasterJson
