#pragma once
// What the fuzz targets share: quiet logs (a target logs on almost every input), and a
// stop that libFuzzer reports as a finding when a property of the readers does not hold.
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

namespace fuzzsupport {

inline void QuietLogs() {
    static const bool done = [] {
        engine::log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

// A broken property is a crash for libFuzzer, which keeps the input that caused it.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
