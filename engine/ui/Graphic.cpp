/*
 * Turns a text's markup into runs of characters that share one look, and gives graphics access to
 * their rectangle. ParseRichText scans the string once, with ParseColor and ParseHex reading the
 * colour values; Runs and PlainText are both built on it, so they agree on what counts as a tag.
 */
#include "engine/ui/Graphic.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Adds the rectangle when the object has none, so the reference is valid; FindRectTransform adds
// nothing and may return null.
RectTransform& Graphic::GetRectTransform() { return *GetObject().GetOrAddComponent<RectTransform>(); }
const RectTransform* Graphic::FindRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

void Image::SetFillAmount(float f) { fillAmount = math::Clamp01(f); }

namespace {

// Takes 6 digits, or 8 with alpha; without alpha the colour is opaque. "ff8000" gives 255, 128, 0,
// 255. On a bad digit or length it returns false and leaves out untouched.
bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned b = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = char(std::tolower(static_cast<unsigned char>(s[i + k])));
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) return false;
            b = b * 16 + unsigned(d);
        }
        v[i / 2] = b;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

bool ParseColor(std::string_view s, Color& out) {
    // Quotes are dropped only as a matching pair, so "red" in quotes reads the same as without
    // them.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    if (!s.empty() && s.front() == '#') return ParseHex(s.substr(1), out);
    static const std::map<std::string, unsigned, std::less<>> names = {
        {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
        {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
        {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
        {"olive", 0x808000}, {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0},
        {"teal", 0x008080}, {"white", 0xffffff}, {"yellow", 0xffff00}};
    // Names match in lower case only: Red is not found, and its tag then stays in the text.
    auto it = names.find(s);
    if (it == names.end()) return false;
    out = Color::FromRgb(it->second);
    return true;
}

}  // namespace

// Each kind of tag has its own stack and a closing tag restores only its own property, so tags may
// overlap. With a base that isn't bold, <b>a<i>b</b>c</i> gives a in bold, b in bold italic and c
// in italic.
std::vector<TextRun> Text::ParseRichText(std::string_view s, Color baseColor, float baseSize, bool baseBold) {
    struct Look {
        Color color;
        bool bold, italic;
        float size;
    };
    std::vector<Look> colorStack, boldStack, italicStack, sizeStack;
    Look cur{baseColor, baseBold, false, baseSize};
    std::vector<TextRun> runs;
    std::string pending;
    // Has to run before cur changes, as the pending characters belong to the look in force until
    // then. Empty stretches make no run.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({pending, cur.color, cur.bold, cur.italic, cur.size});
        pending.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c)) {
                    flush(); colorStack.push_back(cur); cur.color = c;
                } else if (tag == "/color" && !colorStack.empty()) {
                    flush(); cur.color = colorStack.back().color; colorStack.pop_back();
                } else if (tag == "b") {
                    flush(); boldStack.push_back(cur); cur.bold = true;
                } else if (tag == "/b" && !boldStack.empty()) {
                    flush(); cur.bold = boldStack.back().bold; boldStack.pop_back();
                } else if (tag == "i") {
                    flush(); italicStack.push_back(cur); cur.italic = true;
                } else if (tag == "/i" && !italicStack.empty()) {
                    flush(); cur.italic = italicStack.back().italic; italicStack.pop_back();
                } else if (tag.substr(0, 5) == "size=") {
                    std::string num(tag.substr(5));
                    char* end = nullptr;
                    float v = std::strtof(num.c_str(), &end);
                    // The whole value must be a positive number: 12px stops at the p, so the tag
                    // is not handled and shows as text.
                    if (end && *end == '\0' && !num.empty() && v > 0) { flush(); sizeStack.push_back(cur); cur.size = v; }
                    else handled = false;
                } else if (tag == "/size" && !sizeStack.empty()) {
                    flush(); cur.size = sizeStack.back().size; sizeStack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) { i = close + 1; continue; }
            }
        }
        // An unknown tag, or a closing tag with nothing open, also comes here. Only its < is
        // taken, so a real tag further on is still found: <x<b> leaves <x as text and then turns
        // bold on.
        pending += s[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    // Plain text gives exactly one run, even when empty, while empty rich text gives none.
    if (!richText) return {{text, color, bold, false, fontSize}};
    return ParseRichText(text, color, fontSize, bold);
}

std::string Text::PlainText() const {
    // Recognised tags are dropped; anything ParseRichText left as text stays.
    if (!richText) return text;
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

}  // namespace engine
