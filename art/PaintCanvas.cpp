#include "art/PaintCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace art {

using engine::Color;
using engine::Vec2;

namespace {

// Source over destination, on straight (not premultiplied) colours.
void Blend(Color& d, const Color& c) {
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
    d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
    d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
    d.a = a;
}

// std::clamp's own steps, which also answer when a rectangle too thin for its radius puts the
// low bound above the high one.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// The first x in [a, b] where test holds, for a test that fails and then holds for good as x
// grows; b + 1 when it never holds.
template <class Test>
int FirstHolding(int a, int b, Test test) {
    int lo = a, hi = b + 1;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (test(m)) hi = m;
        else lo = m + 1;
    }
    return lo;
}

bool SameBits(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

// One row of samples, kept as runs of equal samples: a picture is mostly wide stretches of one
// colour, so a stroke blends each run it covers once instead of each sample. Every sample of a
// run holds the same value and gets the same blend, so the result is what blending sample by
// sample gives.
class RunRow {
public:
    explicit RunRow(int width) : width_(width) { runs_.push_back(Run{0, Color(0, 0, 0, 0)}); }

    // Blends c over the samples [a, b).
    void Paint(int a, int b, const Color& c) {
        if (a >= b) return;
        const size_t first = SplitAt(a), last = SplitAt(b);
        for (size_t k = first; k < last; ++k) Blend(runs_[k].color, c);
        Merge(first, last);
    }

    struct Run {
        int x;  // the first sample; the run ends where the next begins (or at the row's end)
        Color color;
    };
    const std::vector<Run>& Runs() const { return runs_; }

private:
    // The index of the run beginning at x, splitting the run that holds it.
    size_t SplitAt(int x) {
        if (x >= width_) return runs_.size();
        auto after = std::upper_bound(runs_.begin(), runs_.end(), x, [](int v, const Run& r) { return v < r.x; });
        auto holder = std::prev(after);
        if (holder->x == x) return size_t(holder - runs_.begin());
        const size_t at = size_t(after - runs_.begin());
        runs_.insert(after, Run{x, holder->color});
        return at;
    }
    // Joins neighbours of equal colour among the runs [first - 1, last].
    void Merge(size_t first, size_t last) {
        const size_t from = std::max<size_t>(first, 1), to = std::min(last + 1, runs_.size());
        size_t kept = from;
        for (size_t k = from; k < to; ++k) {
            if (SameBits(runs_[k].color, runs_[kept - 1].color)) continue;
            runs_[kept++] = runs_[k];
        }
        runs_.erase(runs_.begin() + ptrdiff_t(kept), runs_.begin() + ptrdiff_t(to));
    }

    int width_;
    std::vector<Run> runs_;
};

// The canvas at the supersampled size, a row of runs for each row of samples, painted one
// stroke after another.
class Canvas {
public:
    Canvas(int width, int height, int supersample)
        : w_(width), h_(height), ss_(supersample), W_(width * supersample), H_(height * supersample),
          rows_(size_t(H_), RunRow(W_)) {
        clipX1_ = W_;
        clipY1_ = H_;
    }

    void Paint(const std::vector<uint32_t>& strokes) {
        size_t i = 0;
        auto word = [&] { return strokes[i++]; };
        auto number = [&] { return std::bit_cast<float>(word()); };
        auto point = [&] {
            const float x = number();
            return Vec2{x, number()};
        };
        auto color = [&] {
            Color c;
            c.r = number();
            c.g = number();
            c.b = number();
            c.a = number();
            return c;
        };
        while (i < strokes.size()) {
            switch (Stroke(word())) {
                case Stroke::Triangle: {
                    const Vec2 a = point(), b = point(), c = point();
                    Triangle(a, b, c, color());
                    break;
                }
                case Stroke::Circle: {
                    const Vec2 c = point();
                    const float r = number();
                    Circle(c, r, color());
                    break;
                }
                case Stroke::RoundRect: {
                    float f[5];
                    for (float& v : f) v = number();
                    const Color top = color();
                    RoundRect(f[0], f[1], f[2], f[3], f[4], top, color());
                    break;
                }
                case Stroke::Clip:
                    clipX0_ = int(word());
                    clipY0_ = int(word());
                    clipX1_ = int(word());
                    clipY1_ = int(word());
                    break;
            }
        }
    }

    engine::TextureRef ToTexture(const std::string& name) const;

private:
    // Paints the samples of row y in [x0, x1] for which inside(x) holds, a run at a time.
    template <class Inside>
    void Scan(int y, int x0, int x1, const Color& c, Inside inside) {
        int start = -1;
        for (int x = x0; x <= x1; ++x) {
            if (inside(x)) {
                if (start < 0) start = x;
            } else if (start >= 0) {
                rows_[size_t(y)].Paint(start, x, c);
                start = -1;
            }
        }
        if (start >= 0) rows_[size_t(y)].Paint(start, x1 + 1, c);
    }
    // The rows and columns of [ya, yb] x [xa, xb] that the canvas and its clip let be painted.
    int FirstRow(int ya) const { return std::max({ya, 0, clipY0_}); }
    int LastRow(int yb) const { return std::min({yb, H_ - 1, clipY1_ - 1}); }
    int FirstColumn(int xa) const { return std::max({xa, 0, clipX0_}); }
    int LastColumn(int xb) const { return std::min({xb, W_ - 1, clipX1_ - 1}); }

    // A stroke covers one stretch of each row: a triangle, a circle and a rounded rectangle are
    // convex. Its ends are found by halving: every test below, worked out in floats exactly as
    // a sample by sample scan works it out, only changes its answer once along a part of the
    // row (rounding never reverses the order of two values), so the stretch found is made of the
    // very samples the scan would paint.
    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        if (area < 0) std::swap(b, c);
        const int x0 = FirstColumn(int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = LastColumn(int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = FirstRow(int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = LastRow(int(std::ceil(std::max({a.y, b.y, c.y}))));
        const Vec2 corners[3][2] = {{a, b}, {b, c}, {c, a}};
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            int from = x0, to = x1;
            for (const auto& [p, q] : corners) {
                // Inside is where (q - p) x (sample - p) >= 0: along the row, once true then false
                // when q lies below p, the other way round when above, the same everywhere when level.
                const float across = (q.x - p.x) * (py - p.y), slope = q.y - p.y;
                auto inside = [&](int x) { return across - slope * ((x + 0.5f) - p.x) >= 0; };
                if (slope > 0) to = FirstHolding(from, to, [&](int x) { return !inside(x); }) - 1;
                else if (slope < 0) from = FirstHolding(from, to, inside);
                else if (!inside(from)) to = from - 1;
                if (from > to) break;
            }
            rows_[size_t(y)].Paint(from, to + 1, color);
        }
    }

    void Circle(Vec2 c, float r, const Color& color) {
        const int y0 = FirstRow(int(c.y - r - 1)), y1 = LastRow(int(c.y + r + 1));
        const int x0 = FirstColumn(int(c.x - r - 1)), x1 = LastColumn(int(c.x + r + 1));
        for (int y = y0; y <= y1; ++y) {
            const float dy = y + 0.5f - c.y;
            auto dx = [&](int x) { return x + 0.5f - c.x; };
            auto inside = [&](int x) { return dx(x) * dx(x) + dy * dy <= r * r; };
            // Left of the centre the distance only shrinks, right of it only grows.
            const int centre = FirstHolding(x0, x1, [&](int x) { return dx(x) >= 0; });
            const int from = FirstHolding(x0, centre - 1, inside);
            const int to = FirstHolding(centre, x1, [&](int x) { return !inside(x); }) - 1;
            rows_[size_t(y)].Paint(from, to + 1, color);
        }
    }

    // A sample is inside when its centre lies within rad of the rectangle shrunk by rad (its
    // corners' centres run from lo to hi across). Between lo and hi a row's samples are all in
    // or all out; left of lo they can only come in, right of hi only go out.
    void RoundRect(float rx, float ry, float rw, float rh, float rad, Color top, Color bottom) {
        const int y0 = FirstRow(int(ry)), y1 = LastRow(int(ry + rh));
        const int x0 = FirstColumn(int(rx)), x1 = LastColumn(int(rx + rw));
        if (x0 > x1) return;
        const float lo = rx + rad, hi = rx + rw - rad, rad2 = rad * rad;
        // A rectangle narrower than its rounding has no such middle: its samples are tested one
        // by one.
        const bool convex = rad >= 0 && lo <= hi;
        const int mid = FirstHolding(x0, x1, [&](int x) { return !(x + 0.5f < lo); });
        const int end = FirstHolding(mid, x1, [&](int x) { return hi < x + 0.5f; }) - 1;
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            if (py < ry || py > ry + rh) continue;
            const float t = rh > 0 ? std::clamp((py - ry) / rh, 0.f, 1.f) : 0;
            const Color c = Color::Lerp(top, bottom, t);
            const float cy = Clamp(py, ry + rad, ry + rh - rad);
            const float dy = py - cy, dy2 = dy * dy;
            auto inside = [&](int x) {
                const float px = x + 0.5f;
                if (px < rx || px > rx + rw) return false;
                const float dx = px - Clamp(px, lo, hi);
                return dx * dx + dy2 <= rad2;
            };
            if (!convex) {
                Scan(y, x0, x1, c, inside);
                continue;
            }
            const int from = FirstHolding(x0, mid - 1, inside);
            const int to = FirstHolding(end + 1, x1, [&](int x) { return !inside(x); }) - 1;
            RunRow& row = rows_[size_t(y)];
            if (mid > end || dy2 <= rad2) {
                row.Paint(from, to + 1, c);
            } else {
                row.Paint(from, mid, c);
                row.Paint(end + 1, to + 1, c);
            }
        }
    }

    int w_, h_, ss_;
    int W_, H_;
    std::vector<RunRow> rows_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // exclusive end
};

// Each pixel is the average of its samples' premultiplied colours, so transparent samples do
// not darken edges. Where the pixel's samples lie inside one run of each of its rows, a whole
// stretch of pixels has the same samples and is averaged once.
engine::TextureRef Canvas::ToTexture(const std::string& name) const {
    auto tex = std::make_shared<engine::Texture>(w_, h_, name);
    auto& out = tex->MutablePixels();
    const float inv = 1.f / float(ss_ * ss_);
    std::vector<const RunRow::Run*> at(static_cast<size_t>(ss_)), end(static_cast<size_t>(ss_));
    std::vector<Color> samples(static_cast<size_t>(ss_ * ss_));
    auto average = [&] {
        float r = 0, g = 0, b = 0, a = 0;
        for (const Color& c : samples) {
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
        }
        const Color c = a > 0 ? Color{r / a, g / a, b / a, a * inv} : Color{0, 0, 0, 0};
        return engine::Rgba8::From(c);
    };
    for (int y = 0; y < h_; ++y) {
        for (int sy = 0; sy < ss_; ++sy) {
            const auto& runs = rows_[size_t(y * ss_ + sy)].Runs();
            at[size_t(sy)] = runs.data();
            end[size_t(sy)] = runs.data() + runs.size();
        }
        // Where the run a row's cursor stands on ends, in samples.
        auto runEnd = [&](int sy) {
            const RunRow::Run* next = at[size_t(sy)] + 1;
            return next == end[size_t(sy)] ? W_ : next->x;
        };
        // Moves each row's cursor onto the run holding sample s.
        auto seek = [&](int s) {
            for (int sy = 0; sy < ss_; ++sy)
                while (runEnd(sy) <= s) ++at[size_t(sy)];
        };
        engine::Rgba8* row = out.data() + size_t(y) * w_;
        int x = 0;
        while (x < w_) {
            const int s0 = x * ss_;
            seek(s0);
            int uniformEnd = W_;
            for (int sy = 0; sy < ss_; ++sy) uniformEnd = std::min(uniformEnd, runEnd(sy));
            const int pixels = uniformEnd / ss_ - x;  // pixels whose samples all lie in these runs
            if (pixels > 0) {
                for (int sy = 0; sy < ss_; ++sy)
                    std::fill_n(samples.begin() + sy * ss_, ss_, at[size_t(sy)]->color);
                std::fill_n(row + x, pixels, average());
                x += pixels;
                continue;
            }
            for (int sx = 0; sx < ss_; ++sx) {
                seek(s0 + sx);
                for (int sy = 0; sy < ss_; ++sy) samples[size_t(sy * ss_ + sx)] = at[size_t(sy)]->color;
            }
            row[x] = average();
            ++x;
        }
    }
    return tex;
}

}  // namespace

engine::TextureRef PaintStrokes(int width, int height, int supersample, const std::vector<uint32_t>& strokes,
                                const std::string& name) {
    Canvas canvas(width, height, supersample);
    canvas.Paint(strokes);
    return canvas.ToTexture(name);
}

}  // namespace art
