#pragma once
// Automatic layout of a UI object's children: in a column, in a row or in a grid, with padding,
// spacing and alignment. Laid-out children are anchored to the group's top-left corner. A
// ContentSizeFitter beside a group sizes the object to what the group needs (a scroll view's
// content grows with its list). Inactive children and those whose LayoutElement says
// ignoreLayout are left alone.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/Graphic.h"  // TextAnchor
#include "engine/ui/LayoutInput.h"

namespace engine {

// Every setting below is a LayoutInput: a layout pass that would come out the same is skipped.
struct RectOffset {
    LayoutInput<float> left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Clonable<LayoutElement> {
public:
    LayoutInput<bool> ignoreLayout = false;
    LayoutInput<float> preferredWidth = -1;  // -1: the child's own size
    LayoutInput<float> preferredHeight = -1;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    LayoutInput<TextAnchor> childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;

    // Whether what the group reads (its size and settings, its children's sizes, places and
    // layout elements) changed since it last fitted its size or laid out its children; a pass
    // that would come out the same is skipped. While nothing layout reads has changed anywhere
    // since the group's inputs were last found the same, they are not gathered again.
    enum class Pass { Fit, Layout };
    bool Changed(Pass pass) const;
    void Remember(Pass pass) const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    // The derived group's own settings, for Changed.
    virtual void AppendSettings(std::vector<uint32_t>& out) const = 0;

private:
    void Inputs(std::vector<uint32_t>& out) const;
    struct Seen {
        std::vector<uint32_t> inputs;  // as of the last pass
        bool current = false;          // and still the same as of stamp
        LayoutStamp stamp{};
    };
    Seen& SeenFor(Pass pass) const { return pass == Pass::Fit ? fitted_ : laidOut_; }
    mutable Seen fitted_, laidOut_;
    mutable std::vector<uint32_t> scratch_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    LayoutInput<float> spacing = 0;
    LayoutInput<bool> childControlWidth = false, childControlHeight = false;
    LayoutInput<bool> childForceExpandWidth = false, childForceExpandHeight = false;
    LayoutInput<bool> reverseArrangement = false;

protected:
    void Arrange(bool vertical);
    Vec2 Preferred(bool vertical) const;
    void AppendSettings(std::vector<uint32_t>& out) const override;
};

class VerticalLayoutGroup : public Clonable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void SetLayout() override { Arrange(true); }
    Vec2 PreferredSize() const override { return Preferred(true); }
};

class HorizontalLayoutGroup : public Clonable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void SetLayout() override { Arrange(false); }
    Vec2 PreferredSize() const override { return Preferred(false); }
};

class GridLayoutGroup : public Clonable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    LayoutInput<Vec2> cellSize{{100, 100}};
    LayoutInput<Vec2> spacing{Vec2{}};
    LayoutInput<Constraint> constraint = Constraint::Flexible;
    LayoutInput<int> constraintCount = 2;

    void SetLayout() override;
    Vec2 PreferredSize() const override;
    // Columns and rows for the current children and width.
    void GridShape(int count, int& columns, int& rows) const;

protected:
    void AppendSettings(std::vector<uint32_t>& out) const override;
};

class ContentSizeFitter : public Clonable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    LayoutInput<FitMode> horizontalFit = FitMode::Unconstrained;
    LayoutInput<FitMode> verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
