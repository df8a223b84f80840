/*
 * Makes a randomly named directory under the system's temporary one and removes it with its
 * contents at the end.
 */
#include "support/TempDir.h"

#include <random>
#include <system_error>

namespace test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("pellmora-test-" + std::to_string(rd()));
        std::error_code ec;
        // A name already taken gives false, so another is tried.
        if (std::filesystem::create_directory(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test
