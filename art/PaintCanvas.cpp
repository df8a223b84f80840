#include "art/PaintCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace art {

using engine::Color;
using engine::Vec2;

namespace {

// A colour laid over the canvas: source over destination, on straight (not premultiplied)
// colours. The two kinds of sample a picture is mostly made of, clear and opaque, get the
// blend's result worked out once per stroke; every result is bit for bit what the full blend
// gives (a clear sample is always all zeros: a painted one has a positive alpha).
class Ink {
public:
    explicit Ink(Color c) : c_(c), opaque_(c.a == 1.f), keep_(1 - c.a) {
        Color clear(0, 0, 0, 0);
        Blend(clear);
        onClear_ = clear;
        clearChanges_ = clear.a != 0;
        overOpaque_ = c.a + keep_;  // the alpha over an opaque sample: c.a + 1 * keep
        pr_ = c.r * c.a;
        pg_ = c.g * c.a;
        pb_ = c.b * c.a;
    }

    void Over(Color& d) const {
        if (opaque_) {
            d = c_;  // the blend's sums give exactly the source
        } else if (d.a == 0) {
            if (clearChanges_) d = onClear_;
        } else if (d.a == 1 && overOpaque_ > 0) {
            // d.r * d.a is d.r, and a division by exactly 1 changes nothing.
            if (overOpaque_ == 1.f) {
                d.r = pr_ + d.r * keep_;
                d.g = pg_ + d.g * keep_;
                d.b = pb_ + d.b * keep_;
            } else {
                d.r = (pr_ + d.r * keep_) / overOpaque_;
                d.g = (pg_ + d.g * keep_) / overOpaque_;
                d.b = (pb_ + d.b * keep_) / overOpaque_;
            }
            d.a = overOpaque_;
        } else {
            Blend(d);
        }
    }
    void Span(Color* from, Color* to) const {
        if (opaque_) std::fill(from, to, c_);
        else
            for (Color* d = from; d != to; ++d) Over(*d);
    }

private:
    void Blend(Color& d) const {
        const float a = c_.a + d.a * keep_;
        if (a <= 0) return;
        d.r = (c_.r * c_.a + d.r * d.a * keep_) / a;
        d.g = (c_.g * c_.a + d.g * d.a * keep_) / a;
        d.b = (c_.b * c_.a + d.b * d.a * keep_) / a;
        d.a = a;
    }

    Color c_, onClear_;
    bool opaque_, clearChanges_ = false;
    float keep_, overOpaque_ = 0, pr_ = 0, pg_ = 0, pb_ = 0;
};

struct Op {
    Stroke kind = Stroke::Clip;
    Vec2 p[3];          // a triangle's corners; a circle's centre
    float f[5] = {};    // a circle's radius; a round rectangle's x, y, width, height, radius
    int clip[4] = {};
    Color top, bottom;  // a round rectangle's gradient
    Ink ink{Color()};   // the colour of a triangle or a circle
};

std::vector<Op> Decode(const std::vector<uint32_t>& strokes) {
    std::vector<Op> ops;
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
        Op op;
        op.kind = Stroke(word());
        switch (op.kind) {
            case Stroke::Triangle:
                for (Vec2& p : op.p) p = point();
                op.ink = Ink(color());
                break;
            case Stroke::Circle:
                op.p[0] = point();
                op.f[0] = number();
                op.ink = Ink(color());
                break;
            case Stroke::RoundRect:
                for (float& v : op.f) v = number();
                op.top = color();
                op.bottom = color();
                break;
            case Stroke::Clip:
                for (int& v : op.clip) v = int(word());
                break;
        }
        ops.push_back(op);
    }
    return ops;
}

// A band of whole rows of the canvas, [y0, y1) in samples, painted one stroke after another.
class Band {
public:
    Band(int width, int y0, int y1, std::vector<Color>& samples)
        : W_(width), y0_(y0), y1_(y1), px_(samples.data()) {
        std::fill(samples.begin(), samples.begin() + ptrdiff_t(W_) * (y1 - y0), Color(0, 0, 0, 0));
        clipX1_ = W_;
        clipY1_ = y1;
        clipY0_ = y0;
    }

    void Apply(const Op& op) {
        switch (op.kind) {
            case Stroke::Triangle: Triangle(op.p[0], op.p[1], op.p[2], op.ink); break;
            case Stroke::Circle: Circle(op.p[0], op.f[0], op.ink); break;
            case Stroke::RoundRect: RoundRect(op.f[0], op.f[1], op.f[2], op.f[3], op.f[4], op.top, op.bottom); break;
            case Stroke::Clip:
                clipX0_ = op.clip[0];
                clipX1_ = op.clip[2];
                clipY0_ = std::max(op.clip[1], y0_);
                clipY1_ = std::min(op.clip[3], y1_);
                break;
        }
    }

private:
    Color* Row(int y) { return px_ + ptrdiff_t(y - y0_) * W_; }
    // Rows and columns a stroke over [ya, yb] x [xa, xb] may paint in this band.
    int FirstRow(int ya) const { return std::max(ya, clipY0_); }
    int LastRow(int yb) const { return std::min(yb, clipY1_ - 1); }
    int FirstColumn(int xa) const { return std::max(xa, clipX0_); }
    int LastColumn(int xb) const { return std::min(xb, clipX1_ - 1); }

    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Ink& ink) {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        if (area < 0) std::swap(b, c);
        const int x0 = FirstColumn(std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))));
        const int x1 = LastColumn(std::min(W_ - 1, int(std::ceil(std::max({a.x, b.x, c.x})))));
        const int y0 = FirstRow(int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = LastRow(int(std::ceil(std::max({a.y, b.y, c.y}))));
        auto edge = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
        for (int y = y0; y <= y1; ++y) {
            Color* row = Row(y);
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (edge(a, b, px, py) >= 0 && edge(b, c, px, py) >= 0 && edge(c, a, px, py) >= 0) ink.Over(row[x]);
            }
        }
    }

    void Circle(Vec2 c, float r, const Ink& ink) {
        const int y0 = FirstRow(int(c.y - r - 1)), y1 = LastRow(int(c.y + r + 1));
        const int x0 = FirstColumn(std::max(0, int(c.x - r - 1))), x1 = LastColumn(std::min(W_ - 1, int(c.x + r + 1)));
        for (int y = y0; y <= y1; ++y) {
            Color* row = Row(y);
            for (int x = x0; x <= x1; ++x) {
                const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
                if (dx * dx + dy * dy <= r * r) ink.Over(row[x]);
            }
        }
    }

    // A sample is inside when its centre lies within rad of the rectangle shrunk by rad. Along
    // a row, the samples between the corners' centres (lo..hi) are all in or all out, so only
    // the corners are tested one by one.
    void RoundRect(float rx, float ry, float rw, float rh, float rad, Color top, Color bottom) {
        const int y0 = FirstRow(int(ry)), y1 = LastRow(int(ry + rh));
        const int x0 = FirstColumn(std::max(0, int(rx))), x1 = LastColumn(std::min(W_ - 1, int(rx + rw)));
        const float lo = rx + rad, hi = rx + rw - rad, rad2 = rad * rad;
        const bool spans = rad >= 0;  // then lo..hi lies within the rectangle's sides
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            if (py < ry || py > ry + rh) continue;
            const float t = rh > 0 ? std::clamp((py - ry) / rh, 0.f, 1.f) : 0;
            const Ink ink(Color::Lerp(top, bottom, t));
            const float cy = std::clamp(py, ry + rad, ry + rh - rad);
            const float dy = py - cy, dy2 = dy * dy;
            Color* row = Row(y);
            auto test = [&](int x) {
                const float px = x + 0.5f;
                if (px < rx || px > rx + rw) return;
                const float dx = px - std::clamp(px, lo, hi);
                if (dx * dx + dy2 <= rad2) ink.Over(row[x]);
            };
            int x = x0;
            if (spans) {
                for (; x <= x1 && x + 0.5f < lo; ++x) test(x);
                // The last sample with its centre at or before hi.
                int end = std::clamp(int(std::floor(hi)), x - 1, x1);
                while (end < x1 && !(hi < (end + 1) + 0.5f)) ++end;
                while (end >= x && hi < end + 0.5f) --end;
                if (end >= x && dy2 <= rad2) ink.Span(row + x, row + end + 1);
                x = std::max(x, end + 1);
            }
            for (; x <= x1; ++x) test(x);
        }
    }

    int W_, y0_, y1_;
    Color* px_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // exclusive end
};

// The pixels of output rows [oy0, oy1) from a band holding their samples. Runs of pixels
// whose samples are the same (a plate's face along a row) are averaged once.
void Shrink(const std::vector<Color>& band, int W, int ss, int w, int oy0, int oy1, std::vector<engine::Rgba8>& out) {
    const float inv = 1.f / float(ss * ss);
    for (int y = oy0; y < oy1; ++y) {
        const Color* rows = band.data() + ptrdiff_t(y - oy0) * ss * W;
        engine::Rgba8 last{};
        const Color* lastAt = nullptr;
        auto same = [&](const Color* at) {
            for (int sy = 0; sy < ss; ++sy)
                if (std::memcmp(at + ptrdiff_t(sy) * W, lastAt + ptrdiff_t(sy) * W, sizeof(Color) * ss) != 0) return false;
            return true;
        };
        for (int x = 0; x < w; ++x) {
            const Color* at = rows + ptrdiff_t(x) * ss;
            if (!lastAt || !same(at)) {
                // Average premultiplied colour, so transparent samples do not darken edges.
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < ss; ++sy)
                    for (int sx = 0; sx < ss; ++sx) {
                        const Color& c = at[ptrdiff_t(sy) * W + sx];
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                    }
                const Color c = a > 0 ? Color{r / a, g / a, b / a, a * inv} : Color{0, 0, 0, 0};
                last = engine::Rgba8::From(c);
                lastAt = at;
            }
            out[size_t(y) * w + x] = last;
        }
    }
}

}  // namespace

engine::TextureRef PaintStrokes(int width, int height, int ss, const std::vector<uint32_t>& strokes, const std::string& name) {
    const std::vector<Op> ops = Decode(strokes);
    auto tex = std::make_shared<engine::Texture>(width, height, name);
    std::vector<engine::Rgba8>& out = tex->MutablePixels();
    const int W = width * ss;
    // Bands of about 256 KB of samples, whole output rows each.
    constexpr size_t BandBytes = size_t(256) << 10;
    const int bandRows = std::clamp(int(BandBytes / (sizeof(Color) * size_t(W) * ss)), 1, height);
    std::vector<Color> samples(size_t(W) * bandRows * ss);
    for (int oy = 0; oy < height; oy += bandRows) {
        const int oyEnd = std::min(height, oy + bandRows);
        Band band(W, oy * ss, oyEnd * ss, samples);
        for (const Op& op : ops) band.Apply(op);
        Shrink(samples, W, ss, width, oy, oyEnd, out);
    }
    return tex;
}

}  // namespace art
