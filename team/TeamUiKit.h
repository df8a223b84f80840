#pragma once
// The team screen's look, for the builders of its views: a palette, painted panels and
// buttons, labels, badges, stars and the pictograms of the status rows.
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "team/UILevelUpIconBehaviour.h"

namespace Pellmora::Team::TeamUiKit {

using engine::Color;
using engine::Vec2;

namespace Palette {
inline const Color Ink = Color::FromRgb(0x2B2D42);
inline const Color Paper1 = Color::FromRgb(0xFFF6E0);
inline const Color Paper2 = Color::FromRgb(0xFFE1A8);
inline const Color PaperLip = Color::FromRgb(0xD9A25F);
inline const Color Brown = Color::FromRgb(0x9C6B30);
inline const Color Orange = Color::FromRgb(0xE85D04);
inline const Color Night1 = Color::FromRgb(0x3C4A8C);
inline const Color Night2 = Color::FromRgb(0x27306A);
inline const Color NightLip = Color::FromRgb(0x171C45);
inline const Color Green1 = Color::FromRgb(0x80ED99);
inline const Color Green2 = Color::FromRgb(0x38B000);
inline const Color GreenLip = Color::FromRgb(0x2B8A00);
inline const Color Gold1 = Color::FromRgb(0xFFD45A);
inline const Color Gold2 = Color::FromRgb(0xFB8500);
inline const Color GoldLip = Color::FromRgb(0xC46200);
inline const Color Blue1 = Color::FromRgb(0x6EC3FF);
inline const Color Blue2 = Color::FromRgb(0x2E6CC4);
inline const Color BlueLip = Color::FromRgb(0x1D4A8F);
inline const Color Red1 = Color::FromRgb(0xFF6B8B);
inline const Color Red2 = Color::FromRgb(0xE63960);
inline const Color RedLip = Color::FromRgb(0xA8233F);
inline const Color Purple1 = Color::FromRgb(0xB388FF);
inline const Color Purple2 = Color::FromRgb(0x7C4DFF);
inline const Color PurpleLip = Color::FromRgb(0x4A2DB0);
inline const Color Star = Color::FromRgb(0xFFD23F);
}  // namespace Palette

// A rectangle anchored at a point of its parent.
engine::Object* Node(const std::string& name, engine::Object* parent, Vec2 size, Vec2 position,
                     Vec2 anchor = {0.5f, 0.5f});
// A child filling its parent.
engine::Object* Stretch(const std::string& name, engine::Object* parent);

// A rounded panel of a vertical gradient with a darker lip below, painted at its own size
// (one texture per look).
engine::SpriteRef PanelSprite(int w, int h, float radius, Color top, Color bottom, Color lip);
engine::Image* PanelImage(engine::Object* o, Vec2 size, float radius, Color top, Color bottom, Color lip,
                          bool raycast = false);
// A plain colour over the whole object.
engine::Image* Fill(engine::Object* o, Color color, bool raycast = false);

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                    Vec2 position, Color color = Color::White(), bool bold = true,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A painted button with a caption; captionOut receives the caption's text.
engine::Button* TextButton(engine::Object* parent, const std::string& name, const std::string& caption, Vec2 size,
                           Vec2 position, Color top, Color bottom, Color lip, engine::Text** captionOut = nullptr,
                           Vec2 anchor = {0.5f, 0.5f});
// The round back button with an arrow at the top left of a view.
engine::Button* BackButton(engine::Object* view, const std::string& name = "ButtonBack");
// A view's title in a ribbon across the top, under the header.
void TitleRibbon(engine::Object* view, const std::string& title, Color top, Color bottom);

// A red dot with "!" saying a level-up can be afforded; hidden until shown.
UILevelUpIconBehaviour* Badge(engine::Object* parent, Vec2 position);

// A five-pointed star.
engine::SpriteRef StarSprite(int size, Color color);
// The pictograms of the status rows: 0 attack, 1 defence, 2 hit points.
engine::SpriteRef StatusSprite(int kind);
// The picture of a resource by its id ("Icon/{id}").
engine::SpriteRef ResourceSprite(uint64_t resourceId);

// A burst of sparkles for a level-up or a new item, played by the screens.
engine::UIParticle* Sparkles(engine::Object* parent, const std::string& name, Vec2 position, Color color,
                             int count = 24, float speed = 260);

}  // namespace Pellmora::Team::TeamUiKit

namespace Pellmora::Team {
class LevelUpButtonBehaviour;
}

namespace Pellmora::Team::TeamUiKit {

// The tap-or-hold level-up button: green while a level can be bought, grey otherwise.
LevelUpButtonBehaviour* LevelUpControl(engine::Object* parent, const std::string& name, Vec2 size, Vec2 position,
                                       engine::Button** buttonOut = nullptr);

// A coin or material entry of a cost line: the resource's picture and a "held/needed" text.
engine::Text* CostEntry(engine::Object* parent, const std::string& name, uint64_t resourceId, Vec2 position,
                        float width, engine::Object** entryOut = nullptr);

}  // namespace Pellmora::Team::TeamUiKit
