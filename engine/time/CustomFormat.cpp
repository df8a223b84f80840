/*
 * Reads format texts by index without changing them: a helper tells how many format characters a
 * piece takes, and the caller steps on by that.
 */
#include "engine/time/CustomFormat.h"

#include <fmt/format.h>

namespace engine::custom_format {

size_t RunLength(std::string_view format, size_t i) {
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i]) ++n;
    return n;
}

std::optional<Literal> LiteralAt(std::string_view format, size_t i) {
    const char ch = format[i];
    if (ch == '\\') {
        if (i + 1 >= format.size()) return std::nullopt;
        return Literal{format.substr(i + 1, 1), 2};
    }
    // For 'T' at i = 0 the closing quote is at 2, giving the text T and length 3.
    const size_t end = format.find(ch, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Literal{format.substr(i + 1, end - i - 1), end - i + 1};
}

bool AppendLiteral(std::string& out, std::string_view format, size_t i, size_t& length) {
    const auto literal = LiteralAt(format, i);
    if (!literal) return false;
    out += literal->text;
    length = literal->length;
    return true;
}

std::string FractionDigits(int64_t fraction, size_t n, bool trimmed) {
    // Padding comes before the cut: 50,000 ticks read "0050000", so n = 3 gives "005". Digits are
    // cut, not rounded.
    std::string f = fmt::format("{:07}", fraction).substr(0, n);
    if (trimmed)
        while (!f.empty() && f.back() == '0') f.pop_back();
    return f;
}

}  // namespace engine::custom_format
