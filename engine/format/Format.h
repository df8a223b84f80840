#pragma once
// The composite formats the game's texts are written in: "{0}", "{1,5}", "{0:D3}",
// "{0:N0}", "{0:F1}", "{1:00}", "{1:mm\:ss}" and so on, locale-free (invariant digits, "."
// decimal point, "," group separator). A bad format never throws: it logs a warning and the
// text comes back unchanged, so a typo shows on screen instead of ending the frame.
//
// Supported value formats:
//   integers: D[n], X[n]/x[n], N[n], F[n], G, custom ("00", "#,0", "0.0")
//   floating: F[n], N[n], G/R (shortest round trip), custom ("0.00", "#,##0.#", "0%")
//   TimeSpan: c/g/G and custom ("hh\:mm\:ss", "mm\:ss"); DateTime: custom ("yyyyMMddHH") and o/s/u/G
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine::format {

// One argument of a format: a number, a text, a span or a date-time. Holds texts by view,
// so an Arg must not outlive the call it is made for.
class Arg {
public:
    struct Signed {
        int64_t value;
        int bits;  // the source type's width, for hexadecimal of negatives
    };
    using Value = std::variant<bool, char, Signed, uint64_t, double, float, std::string_view, TimeSpan, DateTime>;

    Arg(bool v) : v_(v) {}
    // A character prints as itself, not as its code.
    Arg(char v) : v_(v) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    Arg(T v) : v_(Signed{v, static_cast<int>(sizeof(T) * 8)}) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    Arg(T v) : v_(static_cast<uint64_t>(v)) {}
    template <class E>
        requires std::is_enum_v<E>
    Arg(E v) : Arg(static_cast<std::underlying_type_t<E>>(v)) {}
    Arg(double v) : v_(v) {}
    Arg(float v) : v_(v) {}
    Arg(const char* v) : v_(std::string_view(v ? v : "")) {}
    Arg(std::string_view v) : v_(v) {}
    Arg(const std::string& v) : v_(std::string_view(v)) {}
    Arg(TimeSpan v) : v_(v) {}
    Arg(DateTime v) : v_(v) {}

    const Value& Get() const { return v_; }

private:
    Value v_;
};

// Formats one value with a value format ("D3", "hh\:mm\:ss"); false on a bad format.
bool TryFormatValue(const Arg& value, std::string_view form, std::string& out);
// As TryFormatValue; a bad format logs a warning and gives the format itself.
std::string ToString(const Arg& value, std::string_view form = {});

// Fills a composite format; false (out untouched) on a bad format or a missing argument.
bool TryFormatArgs(std::string_view pattern, std::span<const Arg> args, std::string& out);
std::string FormatArgs(std::string_view pattern, std::span<const Arg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const Arg list[] = {Arg(args)...};
        return FormatArgs(pattern, std::span<const Arg>(list, sizeof...(A)));
    }
}

}  // namespace engine::format
