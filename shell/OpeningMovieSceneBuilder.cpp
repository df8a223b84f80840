/*
 * Builds the opening movie scene in code: it paints the card pictures, lays them out with their
 * captions under a canvas, and gives one timeline the span in which each card is active. While a
 * card is active, its fader reads that timeline's clock and sets the card's opacity, so activation
 * and fading follow a single time source. The scene's behaviour holds the same timeline and loads
 * the next scene once it stops playing. Registration ties the builder to the scene's name, the
 * text a load request passes to the engine.
 */
#include "shell/OpeningMovieSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/Painter.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shell/OpeningMovieSceneBehaviour.h"
#include "shell/SceneID.h"

namespace Pellmora {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// The painting coordinates below are written for this size and do not scale with it. The same
// numbers size the picture on the canvas.
constexpr int CardW = 460, CardH = 560;
// Has to stay below half of OpeningMovieCardSeconds for a card to hold at full opacity: with 2.5 s
// spans and two 0.4 s fades it is fully opaque for 1.7 s.
constexpr double FadeSeconds = 0.4;

// Fades its card in as its span starts and out as it ends, following the timeline's clock.
class OpeningMovieCard : public engine::Component {
public:
    engine::Handle<engine::TimelinePlayer> timeline;
    engine::Handle<engine::CanvasGroup> group;
    // In timeline seconds, equal to the span in the card's activation entry.
    double start = 0, end = 0;

protected:
    void Update() override {
        auto* t = timeline.Get();
        auto* g = group.Get();
        if (!t || !g) return;
        const double now = t->Time();
        // The smaller ramp wins. For the second card (2.5 to 5.0), time 2.6 gives in 0.25 and out
        // 1, so alpha is 0.25; time 4.9 gives in 1 and out 0.25. One card reaches 0 at the moment
        // the next starts from 0, so two cards never blend into each other.
        const double in = std::clamp((now - start) / FadeSeconds, 0.0, 1.0);
        const double out = std::clamp((end - now) / FadeSeconds, 0.0, 1.0);
        g->alpha = static_cast<float>(std::min(in, out));
    }
};

using engine::ui::Place;

// ---- the card pictures (pixels from the card's top-left corner)

void Hills(art::Painter& p, Color back, Color front, float y) {
    // The circles are far larger than the visible hills, so just their upper arcs show as ridges.
    // The back crests lie at y - 50 and the front one at y + 20: 250 and 320 for y = 300.
    p.FillCircle({80, y + 120}, 170, back);
    p.FillCircle({380, y + 140}, 190, back);
    p.FillCircle({230, y + 230}, 210, front);
}

// (x, y) is the middle of the base line and s scales the offsets, but not the corner radii of wall
// and towers.
void Castle(art::Painter& p, float x, float y, float s) {
    const Color wall = Color::FromRgb(0xE9E2D0), shade = Color::FromRgb(0xC9BFA8), roof = Color::FromRgb(0xE5383B);
    p.FillRoundRect({x - 60 * s, y - 70 * s, 120 * s, 70 * s}, 4, wall);
    // Left edges of the two towers, mirrored about x: -60 to -35 and 35 to 60. The roof overhangs
    // a tower by 6 on both sides and peaks over its middle, at 12.5.
    for (float tx : {-60.f, 35.f}) {
        p.FillRoundRect({x + tx * s, y - 120 * s, 25 * s, 120 * s}, 3, shade);
        p.FillTriangle({x + (tx - 6) * s, y - 120 * s}, {x + (tx + 31) * s, y - 120 * s}, {x + (tx + 12.5f) * s, y - 160 * s}, roof);
    }
    p.FillRoundRect({x - 15 * s, y - 40 * s, 30 * s, 40 * s}, 12 * s, Color::FromRgb(0x6B4226));
    p.FillTriangle({x - 4 * s, y - 160 * s}, {x + 22 * s, y - 150 * s}, {x - 4 * s, y - 140 * s}, Color::FromRgb(0xFFC233));
}

void Monster(art::Painter& p, Vec2 at, float r, Color body) {
    // The shadow goes first, slightly larger and lower than the body, so that only its rim stays
    // visible.
    p.FillCircle({at.x, at.y + r * 0.15f}, r * 1.05f, Color(0, 0, 0, 0.25f));
    p.FillCircle(at, r, body);
    // The horns share the body's colour and start inside its circle, which hides the joint.
    p.FillTriangle({at.x - r * 0.7f, at.y - r * 0.6f}, {at.x - r * 0.3f, at.y - r * 0.9f}, {at.x - r * 0.75f, at.y - r * 1.4f}, body);
    p.FillTriangle({at.x + r * 0.7f, at.y - r * 0.6f}, {at.x + r * 0.3f, at.y - r * 0.9f}, {at.x + r * 0.75f, at.y - r * 1.4f}, body);
    p.FillCircle({at.x - r * 0.35f, at.y - r * 0.15f}, r * 0.18f, Color::FromRgb(0xFF3B30));
    p.FillCircle({at.x + r * 0.35f, at.y - r * 0.15f}, r * 0.18f, Color::FromRgb(0xFF3B30));
}

// tipY is the blade's lowest point and len its length up to the guard. Widths follow len, while
// the hilt's vertical offsets are fixed pixels, so a shorter sword keeps a hilt of nearly the same
// height.
void Sword(art::Painter& p, float x, float tipY, float len) {
    const Color steel = Color::FromRgb(0xE8EEF5), edge = Color::FromRgb(0xA9B6C6), gold = Color::FromRgb(0xFFC233);
    const float w = len * 0.09f;
    p.FillPolygon({{x - w, tipY - len}, {x + w, tipY - len}, {x + w, tipY - w}, {x, tipY}, {x - w, tipY - w}}, steel);
    // Covers the right half of the steel shape, giving the blade a lit and a shaded side.
    p.FillPolygon({{x, tipY - len}, {x + w, tipY - len}, {x + w, tipY - w}, {x, tipY}}, edge);
    p.FillRoundRect({x - len * 0.28f, tipY - len - 10, len * 0.56f, 14}, 6, gold);
    p.FillRoundRect({x - w * 0.7f, tipY - len - 50, w * 1.4f, 42}, 5, Color::FromRgb(0x6B4226));
    p.FillCircle({x, tipY - len - 54}, w * 1.2f, gold);
}

// feet is the point on the ground between the legs; the body is built upwards from it, scaled by
// s.
void Hero(art::Painter& p, Vec2 feet, float s) {
    const Color tunic = Color::FromRgb(0x2F7CF6), cape = Color::FromRgb(0xE5383B), skin = Color::FromRgb(0xFFD2A8);
    p.FillRoundRect({feet.x - 44 * s, feet.y - 8 * s, 88 * s, 16 * s}, 8 * s, Color(0, 0, 0, 0.2f));
    // Painted before the tunic, so the cape shows only where it is wider: 40 against 30 at the
    // sides.
    p.FillPolygon({{feet.x - 40 * s, feet.y - 10 * s}, {feet.x - 26 * s, feet.y - 120 * s}, {feet.x + 26 * s, feet.y - 120 * s},
                   {feet.x + 40 * s, feet.y - 10 * s}},
                  cape);
    p.FillRoundRect({feet.x - 30 * s, feet.y - 120 * s, 60 * s, 90 * s}, 18 * s, tunic);
    p.FillRoundRect({feet.x - 26 * s, feet.y - 38 * s, 20 * s, 38 * s}, 8 * s, Color::FromRgb(0x6B4226));
    p.FillRoundRect({feet.x + 6 * s, feet.y - 38 * s, 20 * s, 38 * s}, 8 * s, Color::FromRgb(0x6B4226));
    p.FillCircle({feet.x, feet.y - 150 * s}, 36 * s, skin);
    // The hair reaches down to 142 above the feet, past the eyes at 148, so the eyes have to be
    // painted after it.
    p.FillCircle({feet.x, feet.y - 172 * s}, 30 * s, Color::FromRgb(0x8A4B2A));
    p.FillCircle({feet.x - 12 * s, feet.y - 148 * s}, 5 * s, Color::FromRgb(0x2B1B17));
    p.FillCircle({feet.x + 12 * s, feet.y - 148 * s}, 5 * s, Color::FromRgb(0x2B1B17));
    // An arm reaching up and forward.
    p.FillPolygon({{feet.x + 20 * s, feet.y - 110 * s}, {feet.x + 34 * s, feet.y - 116 * s}, {feet.x + 78 * s, feet.y - 170 * s},
                   {feet.x + 66 * s, feet.y - 178 * s}},
                  skin);
}

// Later shapes cover earlier ones, so each case paints from the background forwards. An index
// above 2 gets the last picture.
engine::SpriteRef PaintCard(int index) {
    art::Painter p(CardW, CardH);
    const Rect all{0, 0, float(CardW), float(CardH)};
    switch (index) {
        case 0:  // the peaceful kingdom
            p.FillRoundRectGradient(all, 28, Color::FromRgb(0x4FA3FF), Color::FromRgb(0xBFE8FF));
            p.FillCircle({370, 110}, 46, Color::FromRgb(0xFFE066));
            p.FillCircle({110, 120}, 26, Color(1, 1, 1, 0.9f));
            p.FillCircle({145, 112}, 32, Color(1, 1, 1, 0.9f));
            p.FillCircle({180, 124}, 24, Color(1, 1, 1, 0.9f));
            Hills(p, Color::FromRgb(0x7ACB5A), Color::FromRgb(0x4FAE3F), 300);
            Castle(p, 230, 360, 1.1f);
            break;
        case 1:  // the monsters march
            p.FillRoundRectGradient(all, 28, Color::FromRgb(0x3A1740), Color::FromRgb(0xC0392B));
            p.FillCircle({360, 120}, 40, Color::FromRgb(0xFFD6A0));
            Hills(p, Color::FromRgb(0x4A2A4F), Color::FromRgb(0x2E1B33), 330);
            Monster(p, {110, 400}, 42, Color::FromRgb(0x6FBF4A));
            Monster(p, {230, 430}, 56, Color::FromRgb(0x8E44AD));
            Monster(p, {350, 395}, 40, Color::FromRgb(0xD35400));
            // Smaller and higher up than the first three, so these two look further away.
            Monster(p, {170, 330}, 26, Color::FromRgb(0x6FBF4A));
            Monster(p, {300, 320}, 24, Color::FromRgb(0x8E44AD));
            break;
        case 2:  // the sword in the stone
            p.FillRoundRectGradient(all, 28, Color::FromRgb(0x0F3D2E), Color::FromRgb(0x2E8B57));
            for (int i = 0; i < 6; ++i) {
                // Centres run from 30 to 430 in steps of 80, the width of a tree, so the bases
                // join into one row across the card. The tips alternate between y 90 and 130.
                const float x = 30 + i * 80.f;
                p.FillTriangle({x - 40, 300}, {x + 40, 300}, {x, 90 + (i % 2) * 40.f}, Color::FromRgb(0x145A32));
            }
            // Two translucent circles overlap, so the glow is stronger in the middle; they come
            // before the sword to stay behind it.
            p.FillCircle({230, 270}, 150, Color(1, 0.95f, 0.6f, 0.18f));
            p.FillCircle({230, 270}, 95, Color(1, 0.95f, 0.6f, 0.22f));
            Sword(p, 230, 390, 190);
            // The stone starts at y 380 and the blade ends at 390, so painting it after the sword
            // buries the last 10 pixels of the tip.
            p.FillRoundRect({130, 380, 200, 90}, 36, Color::FromRgb(0x7C8591));
            p.FillRoundRect({150, 388, 140, 26}, 12, Color::FromRgb(0xA2ABB6));
            p.FillStar({300, 170}, 18, 6, 4, Color::White());
            p.FillStar({160, 230}, 12, 4, 4, Color::White());
            break;
        default:  // the hero steps forward
            p.FillRoundRectGradient(all, 28, Color::FromRgb(0xFF9A3C), Color::FromRgb(0xFFE3A3));
            p.FillCircle({230, 520}, 260, Color::FromRgb(0x5DBB63));
            Sword(p, 300, 400, 150);
            p.FillRoundRect({230, 390, 150, 70}, 30, Color::FromRgb(0x7C8591));
            // At this position and scale the hand ends near (264, 266), just under the left end of
            // the sword's guard, which starts at x 258.
            Hero(p, {170, 470}, 1.2f);
            p.FillStar({330, 180}, 40, 16, 8, Color(1, 1, 1, 0.85f));
            break;
    }
    return engine::Sprite::Create(p.ToTexture("OpeningCard" + std::to_string(index)), "OpeningCard");
}

// Indexed like PaintCard's cases. Raising the card count without adding a caption would leave a
// null pointer at the end of this array.
const char* const kCaptions[OpeningMovieCardCount] = {
    "Long ago, a peaceful kingdom lay among the green hills.",
    "Then the monsters came, marching down every road.",
    "Deep in the forest, a legendary sword waited in its stone.",
    "One young hero stepped forward to pull it free!",
};

}  // namespace

void BuildOpeningMovieScene(engine::Scene&) {
    auto* root = engine::Object::Create("OpeningMovieCanvas");
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<engine::Canvas>();

    auto* back = engine::Object::Create("Background", root);
    Place(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->color = Color::FromRgb(0x141A2E);
    backImage->raycastTarget = false;

    auto* timelineObject = engine::Object::Create("MovieTimeline", root);
    auto* timeline = timelineObject->AddComponent<engine::TimelinePlayer>();
    // 2.5 s times 4 cards gives 10 s, which is exactly where the last card's span ends.
    timeline->duration = OpeningMovieCardSeconds * OpeningMovieCardCount;
    // Nothing else here starts the timeline, and the behaviour's wait would end at once if it were
    // not playing.
    timeline->playOnAwake = true;
    // The timeline has to stop by itself: a looping one would keep the behaviour waiting and the
    // next scene would not load.
    timeline->wrapMode = engine::TimelinePlayer::WrapMode::None;

    for (int i = 0; i < OpeningMovieCardCount; ++i) {
        auto* card = engine::Object::Create("Card" + std::to_string(i + 1), root);
        // The height of 720 holds the 560 picture, a 40 gap and the 120 caption.
        Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {float(CardW), float(CardH) + 160}, {0, 40});
        auto* group = card->AddComponent<engine::CanvasGroup>();
        // Starts transparent so that the card cannot appear at full opacity before its fader's
        // first update.
        group->alpha = 0;

        auto* picture = engine::Object::Create("Picture", card);
        // Hung from the card's top edge; the offset of half its height brings the two top edges
        // together.
        Place(picture, {0.5f, 1}, {0.5f, 1}, {float(CardW), float(CardH)}, {0, -float(CardH) / 2});
        auto* image = picture->AddComponent<engine::Image>();
        image->sprite = PaintCard(i);
        image->raycastTarget = false;

        auto* caption = engine::Object::Create("Caption", card);
        // Stands on the card's bottom edge, its centre raised by half of its height of 120.
        Place(caption, {0.5f, 0}, {0.5f, 0}, {float(CardW), 120}, {0, 60});
        auto* text = caption->AddComponent<engine::Text>();
        text->text = kCaptions[i];
        text->fontSize = 26;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = Color::White();
        text->raycastTarget = false;

        const double start = i * OpeningMovieCardSeconds, end = (i + 1) * OpeningMovieCardSeconds;
        auto* fader = card->AddComponent<OpeningMovieCard>();
        fader->timeline = engine::Handle<engine::TimelinePlayer>(timeline);
        fader->group = engine::Handle<engine::CanvasGroup>(group);
        fader->start = start;
        fader->end = end;
        timeline->activations.push_back({engine::Handle<engine::Object>(card), start, end});
        // Hidden until the timeline reaches the card's span.
        card->SetActive(false);
    }

    auto* movie = engine::Object::Create("OpeningMovieSceneBehaviour");
    auto* behaviour = movie->AddComponent<_Pellmora::Scenes::OpeningMovie::Scripts::OpeningMovieSceneBehaviour>();
    // An empty handle here would count as a finished movie, and the behaviour would go straight on
    // to the sword pull.
    behaviour->movieTimelinePlayer = engine::Handle<engine::TimelinePlayer>(timeline);
}

// Uses the same ToString as SceneManager::LoadScene, so the registered and the requested name
// cannot drift apart.
void RegisterOpeningMovieScene(engine::Engine& engine) {
    engine.RegisterScene(ToString(SceneID::OpeningMovie), [](engine::Scene& scene) { BuildOpeningMovieScene(scene); });
}

}  // namespace Pellmora
