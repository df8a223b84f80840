#pragma once
// Pieces of the custom format texts that dates and spans read alike: runs of one letter,
// literal text, and the seven-digit fraction of a second.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::custom_format {

// How often the character at i repeats from i on ("yyyy" is a run of 4).
size_t RunLength(std::string_view format, size_t i);

struct Literal {
    std::string_view text;  // what it stands for
    size_t length = 0;      // how many format characters it takes
};

// At a backslash (the next character as it is) or a quote ' or " (everything up to the same
// quote). Null when the format ends inside it.
std::optional<Literal> LiteralAt(std::string_view format, size_t i);
// As LiteralAt, for a formatter: appends the text and sets length; false where LiteralAt is null.
bool AppendLiteral(std::string& out, std::string_view format, size_t i, size_t& length);

// The first n (1 to 7) digits of a fraction of a second counted in ticks; trimmed, without
// their trailing zeros.
std::string FractionDigits(int64_t fraction, size_t n, bool trimmed);

}  // namespace engine::custom_format
