#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The sizes start as the wanted ones; Arrange may enlarge them before placing.
struct Child {
    RectTransform* rt;
    float w, h;
};

std::vector<Child> LaidOutChildren(const Object& o) {
    std::vector<Child> out;
    for (Object* c : o.Children()) {
        if (!c->ActiveSelf()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        auto* le = c->GetComponent<LayoutElement>();
        if (le && le->Enabled() && le->ignoreLayout) continue;
        Rect r = rt->GetRect();
        float w = le && le->Enabled() && le->preferredWidth >= 0 ? le->preferredWidth.Get() : r.width;
        float h = le && le->Enabled() && le->preferredHeight >= 0 ? le->preferredHeight.Get() : r.height;
        out.push_back({rt, w, h});
    }
    return out;
}

// Top-left anchoring of a child whose top-left corner sits x right of and y below the group's
// top-left corner.
void Place(RectTransform& rt, float x, float y, float w, float h) {
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.sizeDelta = {w, h};
    rt.anchoredPosition = {x + w * rt.pivot.x, -(y + h * (1 - rt.pivot.y))};
    rt.Sync();
}

// Row and Col rely on TextAnchor listing three columns per row from the upper left: MiddleRight is
// 5, so row 1 and column 2.
int Row(TextAnchor a) { return int(a) / 3; }
int Col(TextAnchor a) { return int(a) % 3; }

}  // namespace

namespace {
// Floats are kept as raw bits, so a NaN equals itself and doesn't make the list look changed for
// ever.
void Put(std::vector<uint32_t>& out, float v) { out.push_back(std::bit_cast<uint32_t>(v)); }
void Put(std::vector<uint32_t>& out, Vec2 v) {
    Put(out, v.x);
    Put(out, v.y);
}
void Put(std::vector<uint32_t>& out, const void* p) {
    // Widening to 64 bits before the shift keeps it defined where pointers have 32 bits.
    auto v = reinterpret_cast<uintptr_t>(p);
    out.push_back(static_cast<uint32_t>(v));
    out.push_back(static_cast<uint32_t>(uint64_t(v) >> 32));
}
}  // namespace

void LayoutGroup::Inputs(std::vector<uint32_t>& out) const {
    out.clear();
    if (auto* own = GetObject().GetComponent<RectTransform>()) {
        Rect r = own->GetRect();
        Put(out, Vec2{r.width, r.height});
    }
    Put(out, padding.left);
    Put(out, padding.right);
    Put(out, padding.top);
    Put(out, padding.bottom);
    out.push_back(static_cast<uint32_t>(childAlignment.Get()));
    AppendSettings(out);
    if (auto* fit = GetObject().GetComponent<ContentSizeFitter>()) {
        out.push_back(fit->Enabled());
        out.push_back(static_cast<uint32_t>(fit->horizontalFit.Get()) * 2 + static_cast<uint32_t>(fit->verticalFit.Get()));
    }
    for (const Object* c : GetObject().Children()) {
        Put(out, c);
        out.push_back(c->ActiveSelf());
        if (!c->ActiveSelf()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        Put(out, rt);
        if (!rt) continue;
        if (auto* le = c->GetComponent<LayoutElement>()) {
            out.push_back(le->Enabled() * 2 + le->ignoreLayout);
            Put(out, Vec2{le->preferredWidth, le->preferredHeight});
        }
        Rect r = rt->GetRect();
        Put(out, Vec2{r.width, r.height});
        Put(out, rt->anchorMin);
        Put(out, rt->anchorMax);
        Put(out, rt->pivot);
        Put(out, rt->sizeDelta);
        Put(out, rt->anchoredPosition);
    }
}

bool LayoutGroup::Changed(Pass pass) const {
    Seen& seen = SeenFor(pass);
    if (seen.current && seen.stamp.Current()) return false;
    Inputs(scratch_);
    if (scratch_ != seen.inputs) return true;
    // Reading them may have brought rectangles up to date: the stamp after.
    seen.current = true;
    seen.stamp = LayoutStamp::Now();
    return false;
}

void LayoutGroup::Remember(Pass pass) const {
    Seen& seen = SeenFor(pass);
    Inputs(seen.inputs);
    seen.current = true;
    seen.stamp = LayoutStamp::Now();
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<uint32_t>& out) const {
    Put(out, spacing);
    // One bit per flag, so no two combinations give the same word.
    out.push_back(childControlWidth | childControlHeight << 1 | childForceExpandWidth << 2 | childForceExpandHeight << 3 |
                  reverseArrangement << 4);
}

void GridLayoutGroup::AppendSettings(std::vector<uint32_t>& out) const {
    Put(out, cellSize);
    Put(out, spacing);
    out.push_back(static_cast<uint32_t>(constraint.Get()));
    out.push_back(static_cast<uint32_t>(constraintCount));
}

// Enabling can happen repeatedly, hence the unique add. The entry is taken out again on
// destruction.
void LayoutGroup::OnEnable() { ui_detail::UiSystem::AddUnique(ui_detail::UiSystem::Get().layouts, this); }
void LayoutGroup::OnDestroy() { ui_detail::UiSystem::Prune(ui_detail::UiSystem::Get().layouts, this); }

// Works with a main axis, along which children follow one another, and a cross axis; vertical
// picks which of width and height is which.
void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
    auto* own = GetObject().GetComponent<RectTransform>();
    if (!own) return;
    Rect r = own->GetRect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    auto children = LaidOutChildren(GetObject());
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float mainInner = vertical ? innerH : innerW;
    float crossInner = vertical ? innerW : innerH;
    bool controlCross = vertical ? childControlWidth : childControlHeight;
    bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
    bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    bool controlMain = vertical ? childControlHeight : childControlWidth;
    // The early return on an empty list keeps this unsigned subtraction from wrapping.
    float total = spacing * float(children.size() - 1);
    for (auto& c : children) {
        float& cross = vertical ? c.w : c.h;
        if (controlCross && expandCross) cross = crossInner;
        total += vertical ? c.h : c.w;
    }
    float extra = mainInner - total;
    // Spare room is shared equally, not in proportion. With 300 inside, children of 50 and 100 and
    // spacing 10, the total is 160, so both gain 70 and become 120 and 170.
    if (expandMain && controlMain && extra > 0) {
        for (auto& c : children) (vertical ? c.h : c.w) += extra / float(children.size());
        total = mainInner;
    }
    int along = vertical ? Row(childAlignment) : Col(childAlignment);
    int across = vertical ? Col(childAlignment) : Row(childAlignment);
    // Children that overflow give a negative start unless aligned to the first edge: 140 centred
    // in 100 starts at -20 and sticks out on both sides.
    float pos = along == 0 ? 0 : along == 1 ? (mainInner - total) / 2 : mainInner - total;
    for (auto& c : children) {
        float mainSize = vertical ? c.h : c.w, crossSize = vertical ? c.w : c.h;
        float crossPos = across == 0 ? 0 : across == 1 ? (crossInner - crossSize) / 2 : crossInner - crossSize;
        if (vertical) Place(*c.rt, padding.left + crossPos, padding.top + pos, c.w, c.h);
        else Place(*c.rt, padding.left + pos, padding.top + crossPos, c.w, c.h);
        pos += mainSize + spacing;
    }
}

// Sums sizes along the main axis and takes the largest across it, before any stretching. With no
// children the result is the padding alone.
Vec2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
    auto children = LaidOutChildren(GetObject());
    float main = children.empty() ? 0 : spacing * float(children.size() - 1), cross = 0;
    for (auto& c : children) {
        main += vertical ? c.h : c.w;
        cross = std::max(cross, vertical ? c.w : c.h);
    }
    float padW = padding.left + padding.right, padH = padding.top + padding.bottom;
    return vertical ? Vec2{cross + padW, main + padH} : Vec2{main + padW, cross + padH};
}

void GridLayoutGroup::GridShape(int n, int& cols, int& rows) const {
    if (n <= 0) { cols = rows = 0; return; }
    int k = std::max(1, constraintCount.Get());
    if (constraint == Constraint::FixedColumnCount) {
        cols = k;
    } else if (constraint == Constraint::FixedRowCount) {
        cols = (n + k - 1) / k;
    } else {
        auto* own = GetObject().GetComponent<RectTransform>();
        float innerW = own ? own->GetRect().width - padding.left - padding.right : cellSize.x;
        cols = std::max(1, int(std::floor((innerW + spacing.x) / std::max(1.f, cellSize.x + spacing.x))));
    }
    cols = std::max(1, std::min(cols, n));
    rows = (n + cols - 1) / cols;
}

void GridLayoutGroup::SetLayout() {
    auto* own = GetObject().GetComponent<RectTransform>();
    if (!own) return;
    auto children = LaidOutChildren(GetObject());
    int cols, rows;
    GridShape(int(children.size()), cols, rows);
    // Zero columns means no children; going on would divide by zero below.
    if (cols == 0) return;
    Rect r = own->GetRect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    int c = Col(childAlignment), rw = Row(childAlignment);
    float x0 = padding.left + (c == 0 ? 0 : c == 1 ? (innerW - blockW) / 2 : innerW - blockW);
    float y0 = padding.top + (rw == 0 ? 0 : rw == 1 ? (innerH - blockH) / 2 : innerH - blockH);
    for (size_t i = 0; i < children.size(); ++i) {
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1. Children get the
        // cell size whatever their own size is.
        int col = int(i) % cols, row = int(i) / cols;
        Place(*children[i].rt, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

// With the Flexible constraint the column count comes from the current width, so the height
// returned depends on the width the object has now.
Vec2 GridLayoutGroup::PreferredSize() const {
    auto children = LaidOutChildren(GetObject());
    int cols, rows;
    GridShape(int(children.size()), cols, rows);
    float w = padding.left + padding.right + (cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0);
    float h = padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0);
    return {w, h};
}

}  // namespace engine
