/*
 * Turns composite texts such as "{0:D3}" into finished strings. TryFormatArgs walks the pattern,
 * splits each item into index, width and value format, and passes the argument to FormatValue,
 * which chooses the conversion by the argument's type. Numeric arguments become a Number, which
 * FormatNumber sends to the shortest form, a one-letter format or a custom pattern. The fixed and
 * custom layouts share ToDigits, so rounding is done before sign, grouping and padding are
 * decided. Failure travels up as nullopt or false, and ToString and FormatArgs answer it with a
 * warning and the format text itself.
 */
#include "engine/format/Format.h"

#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine::format {
namespace {

// A number about to be laid out: its sign, integer digits and fraction digits, already
// rounded to the number of fraction digits wanted.
struct Digits {
    // The sign before rounding, so it may be set while the remaining digits are all zero; the
    // caller decides whether to print it.
    bool negative = false;
    std::string integer;   // without leading zeros; empty for zero
    std::string fraction;  // exactly as many digits as asked for
    // Judges the rounded digits, not the source value: 0.004 at two fraction digits counts as
    // zero.
    bool IsZero() const {
        return integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// The common shape of numeric arguments. Integers are kept as sign and magnitude, so the largest
// uint64_t and the smallest int64_t both fit without loss.
struct Number {
    bool isInteger = false;
    bool negative = false;
    uint64_t magnitude = 0;  // for integers
    // Read together with signedValue to print a negative in hexadecimal at the width of its source
    // type.
    int bits = 64;
    int64_t signedValue = 0;
    double real = 0;  // for floating point
    // Marks a value that arrived as a float and was widened into real, so that Shortest can narrow
    // it again.
    bool isFloat = false;
};

Digits ToDigits(const Number& n, int fractionDigits, double scale = 1) {
    Digits d;
    // An unscaled integer is written straight from its magnitude, because a double holds every
    // whole number exactly just up to 2^53.
    if (n.isInteger && scale == 1) {
        d.negative = n.negative;
        d.integer = n.magnitude == 0 ? "" : fmt::format("{}", n.magnitude);
        d.fraction.assign(static_cast<size_t>(fractionDigits), '0');
        return d;
    }
    // Scaling comes before rounding: 0.256 shown as a whole percentage is rounded from 25.6 to 26.
    const double v = (n.isInteger ? (n.negative ? -static_cast<double>(n.magnitude) : static_cast<double>(n.magnitude))
                                  : n.real) * scale;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    d.negative = std::signbit(v);
    std::string s = fmt::format("{:.{}f}", std::fabs(v), fractionDigits);
    const size_t dot = s.find('.');
    // With zero fraction digits there is no point in the text; dot is then npos and substr takes
    // the whole string.
    d.integer = s.substr(0, dot);
    if (dot != std::string::npos) d.fraction = s.substr(dot + 1);
    // For "0" the search finds nothing and returns npos; the min turns that into the full length,
    // so the integer part becomes empty. Custom needs this to print no digit for a zero under "#".
    d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
    return d;
}

// Expects bare digits without a sign. A comma goes before each digit that has a multiple of three
// digits from itself to the end: "1234567" gets them at indexes 1 and 4, giving "1,234,567".
std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Fixed(const Number& n, int decimals, bool grouped) {
    Digits d = ToDigits(n, decimals);
    std::string integer = d.integer.empty() ? "0" : d.integer;
    // A negative real that rounds to zero keeps its minus here, so -0.001 with two decimals gives
    // "-0.00"; Custom drops the sign in that case.
    std::string out = d.negative && !(n.isInteger && d.IsZero()) ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (decimals > 0) out += "." + d.fraction;
    return out;
}

std::string Shortest(const Number& n) {
    if (n.isInteger) return n.negative ? fmt::format("-{}", n.magnitude) : fmt::format("{}", n.magnitude);
    if (std::isnan(n.real)) return "NaN";
    if (std::isinf(n.real)) return n.real > 0 ? "Infinity" : "-Infinity";
    // Narrowing first gives the shortest digits that identify the float: 0.1f prints as "0.1"
    // instead of the long expansion of its double value.
    std::string s = n.isFloat ? fmt::format("{}", static_cast<float>(n.real)) : fmt::format("{}", n.real);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// A custom numeric format such as "00", "#,##0.0" or "0%".
std::optional<std::string> Custom(const Number& n, std::string_view format) {
    // Sections: positive;negative;zero. The negative section prints no sign of its own.
    std::vector<std::string_view> sections;
    // Splits at semicolons that are neither escaped nor quoted. An empty section is kept as an
    // empty view, which the selection at the end treats as not given.
    for (size_t start = 0;;) {
        size_t semi = std::string_view::npos;
        for (size_t i = start; i < format.size(); ++i) {
            if (format[i] == '\\') { ++i; continue; }
            if (format[i] == '\'' || format[i] == '"') {
                const size_t end = format.find(format[i], i + 1);
                // An unclosed quote makes the whole format bad.
                if (end == std::string_view::npos) return std::nullopt;
                i = end;
                continue;
            }
            if (format[i] == ';') { semi = i; break; }
        }
        sections.push_back(format.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        // Splitting stops after the third section, so text behind a third semicolon is ignored.
        if (semi == std::string_view::npos || sections.size() == 3) break;
        start = semi + 1;
    }

    // Lays the number out by one section in two passes, since the number of places must be known
    // before the first digit can be placed. isZero reports whether the rounded digits are all
    // zero, which the caller needs to choose the zero section.
    auto layout = [&](std::string_view f, bool printSign, bool& isZero) -> std::optional<std::string> {
        // First pass: count placeholders and find the decimal point.
        int intPlaces = 0, firstIntZero = -1, fracZeros = 0, fracPlaces = 0;
        bool grouping = false, percent = false, seenPoint = false;
        int lastFracZero = -1;
        for (size_t i = 0; i < f.size(); ++i) {
            const char c = f[i];
            if (c == '\\') { ++i; continue; }
            if (c == '\'' || c == '"') { i = f.find(c, i + 1); if (i == std::string_view::npos) return std::nullopt; continue; }
            if (c == '0' || c == '#') {
                if (seenPoint) {
                    // The last '0' decides how many fraction digits are required, so a '#' before
                    // it counts as required too: "0.0#0" needs three.
                    if (c == '0') lastFracZero = fracPlaces;
                    ++fracPlaces;
                } else {
                    // From the first '0' on, each integer place must be filled. "#,##0" has four
                    // places with its first '0' at index 3, so at least one digit is shown.
                    if (c == '0' && firstIntZero < 0) firstIntZero = intPlaces;
                    ++intPlaces;
                }
            } else if (c == '.' && !seenPoint) {
                seenPoint = true;
            } else if (c == ',' && !seenPoint && intPlaces > 0) {
                grouping = true;
            } else if (c == '%') {
                percent = true;
            }
        }
        fracZeros = lastFracZero + 1;
        // The percent sign itself is printed as an ordinary character in the second pass.
        Digits d = ToDigits(n, fracPlaces, percent ? 100.0 : 1.0);
        isZero = d.IsZero();
        // Fraction digits shown: the required ones, plus optional ones up to the last non-zero.
        std::string frac = d.fraction;
        while (static_cast<int>(frac.size()) > fracZeros && frac.back() == '0') frac.pop_back();
        std::string integer = d.integer;
        if (firstIntZero >= 0) {
            const size_t minDigits = static_cast<size_t>(intPlaces - firstIntZero);
            if (integer.size() < minDigits) integer.insert(0, minDigits - integer.size(), '0');
        }
        // Grouping follows the zero padding so that padded zeros are grouped as well: 5 under
        // "0,000" becomes "0005", then "0,005".
        if (grouping) integer = Group(integer);

        std::string out;
        if (printSign && d.negative && !isZero) out += '-';
        int intSeen = 0;
        size_t fracSeen = 0;
        seenPoint = false;
        // How many digits the number has beyond the integer places; negative when it has fewer.
        const int extra = grouping ? 0 : static_cast<int>(integer.size()) - intPlaces;
        for (size_t i = 0; i < f.size(); ++i) {
            const char c = f[i];
            if (c == '\\') {
                if (i + 1 < f.size()) out += f[++i];
                continue;
            }
            if (c == '\'' || c == '"') {
                const size_t end = f.find(c, i + 1);
                // The first pass has already rejected unclosed quotes, so end is a valid position
                // here.
                out.append(f.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
            if ((c == '0' || c == '#') && !seenPoint) {
                if (grouping) {
                    // A grouped number is written whole at the first place, because its commas no
                    // longer match the places one to one. Later integer places print nothing.
                    if (intSeen == 0) out += integer;
                } else if (intSeen == 0 && extra > 0) {
                    // The first place also takes the surplus digits, so none are lost. For 12345
                    // under "00-00" extra is 1: the first place prints "12", the next ones "3",
                    // "-", "4" and "5", giving "123-45".
                    out += integer.substr(0, static_cast<size_t>(extra) + 1);
                } else {
                    // Aligns digits and places at the right. A negative index means the number has
                    // no digit for this place: 5 under "##" skips the first and prints at the
                    // second.
                    const int idx = static_cast<int>(integer.size()) - intPlaces + intSeen;
                    if (idx >= 0) out += integer[static_cast<size_t>(idx)];
                }
                ++intSeen;
            } else if ((c == '0' || c == '#') && seenPoint) {
                // Optional trailing zeros were removed from frac, so places past its end print
                // nothing.
                if (fracSeen < frac.size()) out += frac[fracSeen];
                ++fracSeen;
            } else if (c == '.' && !seenPoint) {
                seenPoint = true;
                // Without integer placeholders the integer digits still come before the point.
                if (intPlaces == 0) out += integer;
                // The point disappears with the fraction: 3 under "0.#" prints "3".
                if (!frac.empty()) out += '.';
            } else if (c == ',' && !seenPoint) {
                // grouping marker, already applied
            } else {
                out += c;
            }
        }
        if (intPlaces == 0 && fracPlaces == 0 && out.find_first_of("0123456789") == std::string::npos) {
            // A format without placeholders prints only its literals.
        }
        return out;
    };

    bool isZero = false;
    const bool negative = n.isInteger ? n.negative : std::signbit(n.real);
    if (sections.size() == 1) return layout(sections[0], true, isZero);
    // A negative number uses the second section without a minus, or the first with one when the
    // second is empty.
    auto first = layout(negative && !sections[1].empty() ? sections[1] : sections[0], !negative || sections[1].empty(), isZero);
    if (!first) return first;
    // The zero section is chosen after rounding by the section tried first, so 0.4 under
    // "0;-0;none" counts as zero.
    if (isZero && sections.size() == 3 && !sections[2].empty()) return layout(sections[2], false, isZero);
    return first;
}

// "D3" -> ('D', 3); nullopt when the form is not one letter and a precision.
std::optional<std::pair<char, int>> Standard(std::string_view form) {
    if (form.empty() || !((form[0] >= 'A' && form[0] <= 'Z') || (form[0] >= 'a' && form[0] <= 'z'))) return std::nullopt;
    int precision = -1;
    for (size_t i = 1; i < form.size(); ++i) {
        if (form[i] < '0' || form[i] > '9') return std::nullopt;
        // The first digit replaces the -1 that stands for no precision; later ones shift it by
        // ten.
        precision = (precision < 0 ? 0 : precision * 10) + (form[i] - '0');
        // Far more digits than any text needs; refuse rather than build a huge string.
        if (precision > 99) return std::pair{'?', 0};
    }
    return std::pair{form[0], precision};
}

std::optional<std::string> FormatNumber(const Number& n, std::string_view form) {
    if (form.empty()) return Shortest(n);
    if (auto sf = Standard(form)) {
        const char kind = static_cast<char>(sf->first & ~0x20);  // upper case
        const int p = sf->second;
        switch (kind) {
            case 'D': {
                if (!n.isInteger) return std::nullopt;
                std::string digits = fmt::format("{}", n.magnitude);
                // The precision is a minimum digit count and excludes the sign: -7 with D3 gives
                // "-007".
                if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
                return (n.negative ? "-" : "") + digits;
            }
            case 'X': {
                if (!n.isInteger) return std::nullopt;
                uint64_t v = n.magnitude;
                // Negatives print as two's complement at their source width: -1 from a 32-bit type
                // gives FFFFFFFF. The mask is skipped at 64 bits, where the shift would be
                // undefined.
                if (n.negative) {
                    v = static_cast<uint64_t>(n.signedValue);
                    if (n.bits < 64) v &= (uint64_t{1} << n.bits) - 1;
                }
                std::string digits = sf->first == 'x' ? fmt::format("{:x}", v) : fmt::format("{:X}", v);
                if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
                return digits;
            }
            case 'N': return Fixed(n, p < 0 ? 2 : p, true);
            case 'F': return Fixed(n, p < 0 ? 2 : p, false);
            case 'G':
            case 'R':
                // Integers ignore the precision of G and R.
                if (p <= 0 || n.isInteger) return Shortest(n);
                return fmt::format("{:.{}G}", n.real, p);
            default:
                // An unknown one-letter format is a mistake, not a custom pattern.
                return std::nullopt;
        }
    }
    return Custom(n, form);
}

// Booleans, characters and texts ignore the form, so "{0:D3}" with a text prints the text as it
// is.
bool FormatValue(const Arg& arg, std::string_view form, std::string& out) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out = v ? "True" : "False";
                return true;
            } else if constexpr (std::is_same_v<T, char>) {
                out = std::string(1, v);
                return true;
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                out = std::string(v);
                return true;
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return v.TryFormat(form, out);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return v.TryFormat(form.empty() ? std::string_view("G") : form, out);
            } else {
                Number n;
                if constexpr (std::is_same_v<T, Arg::Signed>) {
                    n.isInteger = true;
                    n.negative = v.value < 0;
                    // Negating in unsigned arithmetic also works for the smallest int64_t, whose
                    // positive counterpart does not fit in a signed value.
                    n.magnitude = n.negative ? 0 - static_cast<uint64_t>(v.value) : static_cast<uint64_t>(v.value);
                    n.bits = v.bits;
                    n.signedValue = v.value;
                } else if constexpr (std::is_same_v<T, uint64_t>) {
                    n.isInteger = true;
                    n.magnitude = v;
                } else {
                    n.real = v;
                    n.isFloat = std::is_same_v<T, float>;
                }
                auto r = FormatNumber(n, form);
                if (!r) return false;
                out = std::move(*r);
                return true;
            }
        },
        arg.Get());
}

}  // namespace

bool TryFormatValue(const Arg& value, std::string_view form, std::string& out) { return FormatValue(value, form, out); }

std::string ToString(const Arg& value, std::string_view form) {
    std::string out;
    if (FormatValue(value, form, out)) return out;
    log::Warningf("Bad value format \"{}\"", form);
    return std::string(form);
}

bool TryFormatArgs(std::string_view p, std::span<const Arg> args, std::string& out) {
    // Built aside and moved to out at the end, which keeps out unchanged on failure.
    std::string r;
    r.reserve(p.size() + 16);
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '}') {
            if (i + 1 < p.size() && p[i + 1] == '}') {
                r += '}';
                ++i;
                continue;
            }
            // A single closing brace outside an item is an error; a literal one is written
            // doubled.
            return false;
        }
        if (c != '{') {
            r += c;
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == '{') {
            r += '{';
            ++i;
            continue;
        }
        const size_t close = p.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        std::string_view item = p.substr(i + 1, close - i - 1);
        std::string_view form;
        // The colon is split off before the comma is sought, so the comma in "{0:#,##0}" stays in
        // the value format.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            form = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        bool left = false;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view w = item.substr(comma + 1);
            item = item.substr(0, comma);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
            if (!w.empty() && w.front() == '-') {
                left = true;
                w.remove_prefix(1);
            }
            // Six digits at most keep the width well inside an int; the index below has the same
            // limit.
            if (w.empty() || w.size() > 6) return false;
            for (char d : w) {
                if (d < '0' || d > '9') return false;
                width = width * 10 + (d - '0');
            }
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty() || item.size() > 6) return false;
        size_t index = 0;
        for (char d : item) {
            if (d < '0' || d > '9') return false;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) return false;
        std::string value;
        if (!FormatValue(args[index], form, value)) return false;
        // The width is a minimum counted in bytes; longer values are not cut. Padding goes on the
        // left unless the width was negative.
        if (static_cast<int>(value.size()) < width) {
            const std::string pad(static_cast<size_t>(width) - value.size(), ' ');
            value = left ? value + pad : pad + value;
        }
        r += value;
        i = close;
    }
    out = std::move(r);
    return true;
}

std::string FormatArgs(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    if (TryFormatArgs(pattern, args, out)) return out;
    log::Warningf("Bad format \"{}\" for {} argument(s)", pattern, args.size());
    return std::string(pattern);
}

}  // namespace engine::format
