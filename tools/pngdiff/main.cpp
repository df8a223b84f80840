// pellmora_pngdiff BEFORE AFTER [DIFF]: compares two pictures pixel for pixel. BEFORE and AFTER
// are PNG files or folders (every *.png of BEFORE is compared with the file of the same name in
// AFTER). Each pair prints "same" or how many pixels differ, where (the bounding box) and by
// how much at most (per channel, 0..255); with DIFF (a folder) the differing pixels of each
// pair are written there in red over a dimmed copy of BEFORE. Exits 1 when any pair differs or
// is missing.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Decodes each pair of pictures into tightly packed RGBA arrays, marks the pixels that differ and
// turns the outcome into printed lines and an exit code. The entry point takes one pair or walks a
// folder, and passes each pair to Compare, which loads both sides and has SaveDiff draw the mask
// only when equally sized pictures differ and a folder was given for it. Pixels and mask share one
// row-major index, y * width + x, so the sizes must be found equal before the pixel loop runs.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool Load(const fs::path& path, Picture& out) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        std::printf("%s: cannot read: %s\n", path.string().c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 puts the bytes in memory as R, G, B, A on any platform, so files stored in different
    // pixel formats can be compared byte by byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak the decoded
    // surface.
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // A surface row may be padded, so its start comes from pitch, while the packed copy
        // advances by width * 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::copy(row, row + size_t(out.width) * 4, out.rgba.begin() + size_t(y) * out.width * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

void SaveDiff(const Picture& before, const std::vector<bool>& differs, const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, before.width, before.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    for (int y = 0; y < before.height; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < before.width; ++x) {
            const size_t i = size_t(y) * before.width + x;
            uint8_t* d = row + size_t(x) * 4;
            if (differs[i]) {
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                // A quarter of the brightness (200 becomes 50, at most 63) keeps the full red
                // distinct.
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(before.rgba[i * 4 + c] / 4);
            }
            d[3] = 255;
        }
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

// True when the pair matches.
bool Compare(const fs::path& a, const fs::path& b, const fs::path& diffDir) {
    Picture before, after;
    if (!Load(a, before) || !Load(b, after)) return false;
    const std::string name = a.filename().string();
    if (before.width != after.width || before.height != after.height) {
        std::printf("%s: size %dx%d against %dx%d\n", name.c_str(), before.width, before.height, after.width, after.height);
        return false;
    }
    std::vector<bool> differs(size_t(before.width) * before.height);
    long count = 0;
    // The box starts inside out, so the first differing pixel sets all four edges: at width 10, a
    // first hit at x = 4 turns 10..-1 into 4..4.
    int maxDelta = 0, x0 = before.width, y0 = before.height, x1 = -1, y1 = -1;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const size_t i = size_t(y) * before.width + x;
            int delta = 0;
            // The largest channel difference counts, not the sum: (10, 20, 30, 255) against (12,
            // 15, 30, 255) gives 5. Alpha is included, so a change in transparency alone also
            // marks the pixel.
            for (int c = 0; c < 4; ++c) delta = std::max(delta, std::abs(int(before.rgba[i * 4 + c]) - int(after.rgba[i * 4 + c])));
            if (delta == 0) continue;
            differs[i] = true;
            ++count;
            maxDelta = std::max(maxDelta, delta);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (count == 0) {
        std::printf("%s: same (%dx%d)\n", name.c_str(), before.width, before.height);
        return true;
    }
    std::printf("%s: %ld pixels differ, in x %d..%d, y %d..%d (from the top), by up to %d\n", name.c_str(), count, x0, x1, y0,
                y1, maxDelta);
    if (!diffDir.empty()) SaveDiff(before, differs, diffDir / name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s BEFORE AFTER [DIFF]\n", argv[0]);
        return 2;
    }
    const fs::path before = argv[1], after = argv[2];
    const fs::path diffDir = argc > 3 ? fs::path(argv[3]) : fs::path();
    if (!diffDir.empty()) fs::create_directories(diffDir);
    bool same = true;
    if (fs::is_directory(before)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(before))
            if (e.path().extension() == ".png") files.push_back(e.path());
        // Directory iteration has no guaranteed order; sorting keeps the report's order stable
        // between runs.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            const fs::path other = after / f.filename();
            if (!fs::exists(other)) {
                std::printf("%s: missing in %s\n", f.filename().string().c_str(), after.string().c_str());
                same = false;
                continue;
            }
            // Compare stands left of && so that it still runs, and reports, after an earlier pair
            // has failed.
            same = Compare(f, other, diffDir) && same;
        }
        // Without this, a folder holding no pictures would leave same true and exit with 0.
        if (files.empty()) {
            std::printf("no pictures in %s\n", before.string().c_str());
            same = false;
        }
    } else {
        same = Compare(before, after, diffDir);
    }
    return same ? 0 : 1;
}
