#include "shell/IconTemplates.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace Pellmora::IconTemplates {

namespace {

engine::Object* Part(engine::Object* parent, const std::string& name) {
    auto* o = engine::Object::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

// No name: a picture the icon fills in later.
engine::SpriteRef IconSprite(const std::string& name) {
    return name.empty() ? nullptr : IconBase::LoadIconSprite(name);
}

// A picture filling its parent (with an inset), hidden until the icon shows it.
engine::Image* Picture(engine::Object* parent, const std::string& name, const std::string& sprite, float inset = 0) {
    auto* o = Part(parent, name);
    o->GetComponent<engine::RectTransform>()->Stretch({inset, inset}, {-inset, -inset});
    auto* image = engine::ui::AddImage(o, IconSprite(sprite));
    image->preserveAspect = true;
    o->SetActive(false);
    return image;
}

// A picture of a given size in a corner (anchor: 0..1 in each axis).
engine::Image* Corner(engine::Object* parent, const std::string& name, const std::string& sprite, engine::Vec2 anchor,
                      float size) {
    auto* o = Part(parent, name);
    auto* rt = o->GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = {size, size};
    auto* image = engine::ui::AddImage(o, IconSprite(sprite));
    o->SetActive(false);
    return image;
}

// A label on its band: the band drawn first, the text over it.
engine::Text* BandLabel(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                        engine::Vec2 position, engine::Vec2 size) {
    auto* o = Part(parent, name);
    auto* rt = o->GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    // A dark band the text stands on, so it reads on any ground and stays inside the frame.
    engine::ui::AddImage(o, engine::Color(0.05f, 0.06f, 0.12f, 0.7f));
    auto* text = engine::ui::AddText(o, {}, {22, engine::Color::White(), true, engine::TextAnchor::MiddleCenter});
    o->SetActive(false);
    return text;
}

engine::Object* Root(engine::Object* parent, const std::string& name) {
    auto* root = Part(parent, name);
    root->GetComponent<engine::RectTransform>()->sizeDelta = {IconSize, IconSize};
    // The icon's own graphic: clear, but it takes the taps.
    auto* tap = root->AddComponent<engine::Image>();
    tap->SetColor(engine::Color::Clear());
    return root;
}

void AddFrames(engine::Object* root, std::vector<ChildRef<engine::Image>>& frames) {
    for (int r = 1; r <= RankCount; ++r)
        frames.emplace_back(Picture(root, "Frame" + std::to_string(r), "Frame" + std::to_string(r)));
}

// The rank stars along the bottom of the frame, over the picture. Their boxes are fractions
// of the icon, so they keep their place at any icon size; the icon spaces them by count.
void AddRankStars(engine::Object* root, std::vector<ChildRef<engine::Image>>& stars) {
    constexpr float Size = 0.19f, Bottom = 0.03f;
    for (int i = 1; i <= RankCount; ++i) {
        auto* o = Part(root, "Star" + std::to_string(i));
        auto* rt = o->GetComponent<engine::RectTransform>();
        rt->anchorMin = {0.5f - Size / 2, Bottom};
        rt->anchorMax = {0.5f + Size / 2, Bottom + Size};
        rt->sizeDelta = {0, 0};
        auto* image = engine::ui::AddImage(o, IconSprite("Star"));
        image->preserveAspect = true;
        o->SetActive(false);
        stars.emplace_back(image);
    }
}

}  // namespace

CharacterIcon* BuildCharacterIcon(engine::Object* parent, const std::string& name) {
    engine::Object* root = Root(parent, name);
    // Frames behind the portrait, which is painted on clear ground to sit inside them.
    engine::Image* heroFrame = Picture(root, "HeroFrame", "HeroFrame");
    std::vector<ChildRef<engine::Image>> frames;
    AddFrames(root, frames);
    engine::Image* character = Picture(root, "Character", "");
    std::vector<ChildRef<engine::Image>> stars;
    AddRankStars(root, stars);
    engine::Image* arrow = Corner(root, "NoticeArrow", "", {1, 1}, 28);
    arrow->SetColor(engine::Color::FromRgb(0xFF4040));

    auto* icon = root->AddComponent<CharacterIcon>();
    icon->_characterImage = character;
    icon->_heroFrame = heroFrame;
    icon->_frames = std::move(frames);
    icon->_rankStars = std::move(stars);
    icon->_noticeArrow = &arrow->GetObject();
    return icon;
}

CommonIcon* BuildCommonIcon(engine::Object* parent, const std::string& name) {
    engine::Object* root = Root(parent, name);
    // Frames behind the pictures, which are painted on clear ground to sit inside them.
    engine::Image* itemFrame = Picture(root, "ItemFrame", "Frame1");
    std::vector<ChildRef<engine::Image>> frames;
    AddFrames(root, frames);
    engine::Image* itemImage = Picture(root, "ItemImage", "", 16);
    engine::Image* minion = Picture(root, "Minion", "");
    engine::Image* equip = Picture(root, "Equip", "");
    std::vector<ChildRef<engine::Image>> stars;
    AddRankStars(root, stars);

    engine::Object* badge = Part(root, "EquipMiniIcon");
    auto* badgeRect = badge->GetComponent<engine::RectTransform>();
    badgeRect->anchorMin = badgeRect->anchorMax = badgeRect->pivot = {0, 1};
    badgeRect->sizeDelta = {36, 36};
    std::vector<ChildRef<engine::Image>> badgeFrames, badgeImages;
    for (int r = 1; r <= RankCount; ++r)
        badgeFrames.emplace_back(Picture(badge, "Frame" + std::to_string(r), "Frame" + std::to_string(r)));
    for (int s = 0; s < EquipSlotCount; ++s)
        badgeImages.emplace_back(Picture(badge, "Slot" + std::to_string(s), "Slot" + std::to_string(s), 3));
    badge->SetActive(false);

    // The level under the icon, clear of the rank stars; the amount inside the frame's foot.
    // Each on a dark band, which keeps it legible on a pale dialog and within the icon's width.
    engine::Text* lv = BandLabel(root, "Lv", {0.5f, 0}, {0.5f, 1}, {0, -2}, {IconSize * 0.72f, 28});
    engine::Text* amount = BandLabel(root, "Amount", {0.5f, 0}, {0.5f, 0}, {0, 8}, {IconSize - 18, 30});
    engine::Image* arrow = Corner(root, "NoticeArrow", "", {1, 1}, 28);
    arrow->SetColor(engine::Color::FromRgb(0xFF4040));

    auto* icon = root->AddComponent<CommonIcon>();
    icon->_itemFrame = itemFrame;
    icon->_itemImage = itemImage;
    icon->_minionImage = minion;
    icon->_equipImage = equip;
    icon->_frames = std::move(frames);
    icon->_equipMiniIcon = badge;
    icon->_equipMiniIconFrames = std::move(badgeFrames);
    icon->_equipMiniIconImages = std::move(badgeImages);
    icon->_lvLabel = lv;
    icon->_amountLabel = amount;
    icon->_rankStars = std::move(stars);
    icon->_noticeArrow = &arrow->GetObject();
    return icon;
}

}  // namespace Pellmora::IconTemplates
