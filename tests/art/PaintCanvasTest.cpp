// The canvas paints runs of equal samples at once; these cases check it against painting every
// sample one by one (the plain way, kept here as the reference), bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "art/PaintCanvas.h"

namespace {

using art::Stroke;
using engine::Color;
using engine::Vec2;

// Every sample of the canvas, each blended by every stroke that covers it.
class Reference {
public:
    // W_ and H_ count samples, w_ and h_ pixels. px_ is sized from W_ and H_, which works because
    // they are declared before it: members are initialised in the order of declaration. The clip
    // starts as the whole canvas.
    Reference(int w, int h, int ss) : w_(w), h_(h), ss_(ss), W_(w * ss), H_(h * ss), px_(size_t(W_) * H_, Color(0, 0, 0, 0)) {
        x1_ = W_;
        y1_ = H_;
    }

    // Walks the words as Strokes writes them: a stroke's kind, then its numbers. The words carry
    // no lengths, so each case must read exactly as many as were written, or everything after it
    // is misread.
    void Paint(const std::vector<uint32_t>& s) {
        size_t i = 0;
        auto f = [&] { return std::bit_cast<float>(s[i++]); };
        auto col = [&] {
            Color c;
            // The commas fix the order of the four reads; as arguments of a constructor call in
            // parentheses they could be read in any order.
            c.r = f(), c.g = f(), c.b = f(), c.a = f();
            return c;
        };
        while (i < s.size()) {
            switch (Stroke(s[i++])) {
                case Stroke::Triangle: {
                    Vec2 a{f(), 0}, b, c;
                    a.y = f(), b.x = f(), b.y = f(), c.x = f(), c.y = f();
                    Triangle(a, b, c, col());
                    break;
                }
                case Stroke::Circle: {
                    Vec2 c{f(), 0};
                    c.y = f();
                    const float r = f();
                    Circle(c, r, col());
                    break;
                }
                case Stroke::RoundRect: {
                    float v[5];
                    for (float& x : v) x = f();
                    // The top colour is read in its own statement because two col() calls among
                    // the arguments of one call could run in either order and swap the colours.
                    const Color top = col();
                    RoundRect(v, top, col());
                    break;
                }
                case Stroke::Clip:
                    // A clip's words are plain integers, not float bits. The new clip replaces the
                    // old one and is not cut down to it, so a clip over the whole canvas ends an
                    // earlier one.
                    x0_ = int(s[i++]), y0_ = int(s[i++]), x1_ = int(s[i++]), y1_ = int(s[i++]);
                    break;
            }
        }
    }

    // Averages each pixel's ss * ss samples, weighting colour by alpha so that empty samples do
    // not darken an edge. With ss 2 and one opaque gold sample of four, the sums divided by a = 1
    // give full gold, and the alpha is 1 * 0.25.
    std::vector<engine::Rgba8> Pixels() const {
        std::vector<engine::Rgba8> out(size_t(w_) * h_);
        const float inv = 1.f / float(ss_ * ss_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < ss_; ++sy)
                    for (int sx = 0; sx < ss_; ++sx) {
                        const Color& c = px_[size_t(y * ss_ + sy) * W_ + (x * ss_ + sx)];
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    }
                out[size_t(y) * w_ + x] = engine::Rgba8::From(a > 0 ? Color{r / a, g / a, b / a, a * inv} : Color{0, 0, 0, 0});
            }
        return out;
    }

private:
    // Lays c over the sample, with colours not multiplied by alpha: white at 0.5 over opaque black
    // gives a = 0.5 + 1 * 0.5 = 1 and r = 0.5. The results are compared exactly, so even an
    // algebraically equal rearrangement could round differently and show up as a differing pixel.
    void Blend(int x, int y, Color c) {
        if (x < x0_ || y < y0_ || x >= x1_ || y >= y1_) return;
        Color& d = px_[size_t(y) * W_ + x];
        float a = c.a + d.a * (1 - c.a);
        // Both layers are fully transparent here, and the divisions below would be by 0.
        if (a <= 0) return;
        d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
        d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
        d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
        // The alpha is stored last because the three colour lines still need the old d.a.
        d.a = a;
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Points on one line enclose nothing: (1,1), (5,5), (9,9) give 4 * 8 - 4 * 8 = 0. Without
        // this return the edge tests, which accept 0, could paint samples lying on the line.
        if (std::fabs(area) < 1e-6f) return;
        // With the area made positive, the inside is where all three edge values are 0 or more,
        // whichever way round the corners were given.
        if (area < 0) std::swap(b, c);
        int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(W_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(H_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        auto edge = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // A sample centre exactly on an edge counts as inside, so two triangles sharing
                // that edge both blend it.
                if (edge(a, b, px, py) >= 0 && edge(b, c, px, py) >= 0 && edge(c, a, px, py) >= 0) Blend(x, y, color);
            }
    }
    void Circle(Vec2 c, float r, Color color) {
        // The extra 1 on each side makes up for int() cutting off the fraction; the distance test
        // below decides what is really covered.
        int y0 = std::max(0, int(c.y - r - 1)), y1 = std::min(H_ - 1, int(c.y + r + 1));
        int x0 = std::max(0, int(c.x - r - 1)), x1 = std::min(W_ - 1, int(c.x + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
                if (dx * dx + dy * dy <= r * r) Blend(x, y, color);
            }
    }
    // v holds x, y, width, height and radius. The radius must not exceed half the shorter side, or
    // the clamping of cx and cy would have its bounds crossed; Strokes::RoundRect sees to that.
    void RoundRect(const float* v, Color top, Color bottom) {
        const float rx = v[0], ry = v[1], rw = v[2], rh = v[3], rad = v[4];
        int y0 = std::max(0, int(ry)), y1 = std::min(H_ - 1, int(ry + rh));
        int x0 = std::max(0, int(rx)), x1 = std::min(W_ - 1, int(rx + rw));
        for (int y = y0; y <= y1; ++y) {
            // The gradient is taken at the row's centre, so one colour serves the whole row; a
            // height of 0 would divide by 0.
            float t = rh > 0 ? std::clamp((y + 0.5f - ry) / rh, 0.f, 1.f) : 0;
            Color c = Color::Lerp(top, bottom, t);
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // The loops take in every row and column the rectangle touches, so centres outside
                // it are dropped here. For y 2.25 and height 13, row 2 (centre 2.5) stays and row
                // 15 (15.5, beyond 15.25) goes.
                if (px < rx || px > rx + rw || py < ry || py > ry + rh) continue;
                // The nearest point of the rectangle shrunk by the radius. Along the straight
                // sides one of dx and dy is 0, so only the corners are rounded; with radius 0 both
                // are 0 and every remaining sample passes.
                float cx = std::min(std::max(px, rx + rad), rx + rw - rad), cy = std::min(std::max(py, ry + rad), ry + rh - rad);
                float dx = px - cx, dy = py - cy;
                if (dx * dx + dy * dy <= rad * rad) Blend(x, y, c);
            }
        }
    }

    int w_, h_, ss_, W_, H_;
    // The clip in samples, with x1_ and y1_ just past the last sample painted.
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    std::vector<Color> px_;
};

// Strokes in supersampled pixels, noted down as a painter notes them.
struct Strokes {
    std::vector<uint32_t> words;
    void Word(uint32_t w) { words.push_back(w); }
    // Keeps the float's exact bits, so both ways of painting start from identical numbers.
    void Num(float f) { words.push_back(std::bit_cast<uint32_t>(f)); }
    void Col(Color c) { Num(c.r), Num(c.g), Num(c.b), Num(c.a); }
    Strokes& Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
        Word(uint32_t(Stroke::Triangle));
        for (Vec2 p : {a, b, c}) Num(p.x), Num(p.y);
        Col(color);
        return *this;
    }
    Strokes& Circle(Vec2 c, float r, Color color) {
        Word(uint32_t(Stroke::Circle));
        Num(c.x), Num(c.y), Num(r);
        Col(color);
        return *this;
    }
    Strokes& RoundRect(float x, float y, float w, float h, float rad, Color top, Color bottom) {
        Word(uint32_t(Stroke::RoundRect));
        // Caps the radius at half the shorter side: 8 by 2 with radius 3 is noted with radius 1.
        for (float v : {x, y, w, h, std::min(rad, std::min(w, h) / 2)}) Num(v);
        Col(top), Col(bottom);
        return *this;
    }
    // Holds for all strokes after it until the next Clip.
    Strokes& Clip(int x0, int y0, int x1, int y1) {
        for (int v : {int(Stroke::Clip), x0, y0, x1, y1}) Word(uint32_t(v));
        return *this;
    }
};

// Feeds the same words to both ways of painting. The size checks are ASSERTs, which leave the
// function on failure, before pixels are compared by index. Differences are counted, so a bad case
// gives one message, not one for each pixel.
void ExpectSameAsReference(int w, int h, int ss, const Strokes& s, const std::string& what) {
    Reference ref(w, h, ss);
    ref.Paint(s.words);
    const auto expected = ref.Pixels();
    const auto texture = art::PaintStrokes(w, h, ss, s.words, what);
    ASSERT_EQ(texture->Width(), w);
    ASSERT_EQ(texture->Height(), h);
    const auto& got = texture->Pixels();
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] == expected[i] ? 0 : 1;
    EXPECT_EQ(differ, 0) << what << ": pixels differ from painting sample by sample";
}

const Color Shadow(0, 0, 0, 0.35f), Shine(1, 1, 1, 0.18f), Gold = Color::FromRgb(0xFFD45A), Rust = Color::FromRgb(0xE09A1E);

TEST(PaintCanvas, PaintsWhatPaintingSampleBySampleGives) {
    // w and h are in pixels, but the strokes are in samples: the 200 by 60 plate at ss 2 has
    // strokes up to 400 by 120.
    struct Case {
        const char* what;
        int w, h, ss;
        Strokes strokes;
    };
    const std::vector<Case> cases = {
        // The dialogs' plate: shadow, gradient face and shine, over a wide and a tiny size.
        {"plate", 200, 60, 2,
         Strokes().RoundRect(0, 6, 400, 114, 36, Shadow, Shadow).RoundRect(0, 0, 400, 110, 36, Gold, Rust)
             .RoundRect(10, 8, 380, 33, 28.8f, Shine, Shine)},
        {"small plate", 5, 4, 2, Strokes().RoundRect(0, 1, 10, 7, 4, Gold, Rust).RoundRect(1, 1, 8, 2, 3, Shine, Shine)},
        {"no radius", 12, 9, 2, Strokes().RoundRect(1.5f, 2.25f, 19, 13, 0, Gold, Rust)},
        {"radius of half the side", 20, 20, 2, Strokes().RoundRect(0, 0, 40, 40, 20, Shine, Gold)},
        {"rectangle off the canvas", 16, 16, 2, Strokes().RoundRect(-10, -6, 30, 60, 8, Gold, Gold).RoundRect(20, 20, 30, 30, 9, Rust, Shine)},
        {"one sample a pixel", 30, 20, 1, Strokes().RoundRect(0, 0, 30, 20, 6, Gold, Rust).Circle({15, 10}, 7, Shine)},
        {"three samples a pixel", 20, 20, 3, Strokes().Circle({30, 30}, 25, Gold).Triangle({0, 0}, {60, 10}, {20, 55}, Shine)},
        {"circles and a star's triangles", 48, 48, 2,
         Strokes().Circle({48, 50}, 44, Shadow).Circle({48, 48}, 40, Gold).Triangle({48, 8}, {60, 40}, {36, 40}, Rust)
             .Triangle({10, 40}, {86, 40}, {48, 70}, Shine)},
        {"a clip and its end", 40, 40, 2,
         Strokes().Clip(16, 14, 64, 66).Circle({40, 40}, 40, Gold).Clip(0, 0, 80, 80).RoundRect(4, 4, 72, 20, 10, Shine, Shine)},
        {"degenerate triangle", 10, 10, 2, Strokes().Triangle({1, 1}, {5, 5}, {9, 9}, Gold)},
    };
    for (const Case& c : cases) ExpectSameAsReference(c.w, c.h, c.ss, c.strokes, c.what);
}

TEST(PaintCanvas, RandomStrokesPaintWhatPaintingSampleBySampleGives) {
    // The fixed seed makes a failing round come back when the same build runs again.
    std::mt19937 rng(11);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // About a third of the colours are made opaque, so strokes that hide what is below them are
    // tried as well as blended ones.
    auto color = [&] { return Color(u(0, 1), u(0, 1), u(0, 1), u(0, 1) < 0.3f ? 1.f : u(0, 1)); };
    for (int round = 0; round < 40; ++round) {
        const int w = int(u(1, 60)), h = int(u(1, 60)), ss = round % 3 == 0 ? 1 : 2;
        const float W = float(w * ss), H = float(h * ss);
        Strokes s;
        for (int k = int(u(1, 12)); k > 0; --k) {
            switch (int(u(0, 4))) {
                // Corners may lie up to 5 samples outside the canvas, which tries the cutting at
                // its borders too.
                case 0: s.Triangle({u(-5, W + 5), u(-5, H + 5)}, {u(-5, W + 5), u(-5, H + 5)}, {u(-5, W + 5), u(-5, H + 5)}, color()); break;
                case 1: s.Circle({u(-5, W + 5), u(-5, H + 5)}, u(0, W), color()); break;
                case 2: s.RoundRect(u(-5, W), u(-5, H), u(0, W), u(0, H), u(0, W / 2), color(), color()); break;
                default: {
                    const int x0 = int(u(0, W)), y0 = int(u(0, H));
                    // The far corner is drawn from the near one upwards, so the clip is never
                    // inside out, but it can be empty. It stays for the rest of the round unless
                    // another clip follows.
                    s.Clip(x0, y0, int(u(float(x0), W + 1)), int(u(float(y0), H + 1)));
                }
            }
        }
        ExpectSameAsReference(w, h, ss, s, "random round " + std::to_string(round));
    }
}

}  // namespace
