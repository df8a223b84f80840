#pragma once
// The quest mode's art, built from primitives like the rest of the kit: the zones' scrolling
// backgrounds (a fixed sky and horizon, and segments of road laid one after another along +z),
// the enemy, treasure and food targets the party meets, and the zones' mini-maps. Each builder
// fills a root it is given and hands back the parts that behaviour code drives; the game adds
// that behaviour when it registers the templates.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace art::quest {

// How far one background segment reaches along +z, and how many a background has.
inline constexpr float ZoneSegmentLength = 60;
inline constexpr int ZoneSegmentCount = 3;
// Zones beyond the ones drawn repeat their looks in turn.
inline constexpr int ZoneLookCount = 5;

struct ZoneBackgroundParts {
    // In order along +z; segment i at local z = 60 i, the party standing at the first one's origin.
    std::vector<engine::Object*> segments;
};
// Fills root with the scenery of a zone (1 or more).
ZoneBackgroundParts BuildZoneBackground(engine::Object& root, int zone);
// The colour the camera clears to behind a zone's sky.
engine::Color ZoneSkyColor(int zone);
// The zone's name as the player reads it ("Green Meadow").
const char* ZoneName(int zone);

struct EnemyTargetParts {
    engine::Object* rotate = nullptr;       // what shakes: lifted to the enemy's centre
    engine::Object* bossParent = nullptr;   // where the enemy's model goes
    engine::Object* trail = nullptr;        // sparks that follow the enemy as it is knocked away
    engine::Object* takenDamage = nullptr;  // the burst where the blow lands
};
// An empty stand for an enemy model, with its effects (switched off).
EnemyTargetParts BuildEnemyTarget(engine::Object& root);
// A treasure chest and a picnic of food, each glittering, facing +z.
void BuildTreasure(engine::Object& root);
void BuildFood(engine::Object& root);

struct ItemDropParts {
    engine::Object* coin = nullptr;  // particle systems named "Coin" and "Exp"
    engine::Object* exp = nullptr;
};
// The coins and experience orbs a beaten enemy drops, flying in world space (switched off).
ItemDropParts BuildItemDrop(engine::Object& root);

struct MiniMapPointParts {
    engine::Text* label = nullptr;
    engine::Object* active = nullptr;  // the stage being played
    engine::Object* clear = nullptr;   // a stage already cleared
};
// The marker copied onto each stage of a mini-map (a UI object of 56 x 72).
MiniMapPointParts BuildMiniMapPoint(engine::Object& root, int zone);

struct MiniMapParts {
    // Children of the map named "1", "2", ... anchored at its left middle, one per stage.
    std::vector<engine::Object*> stages;
    engine::Object* pointTemplate = nullptr;  // switched off; its name is not a number
};
// Fills a UI root with a zone's map: a strip with a winding path through stageCount stages;
// the stages listed in bossStages get a crown. The root's width is set to fit.
MiniMapParts BuildMiniMap(engine::Object& root, int zone, int stageCount, const std::vector<int>& bossStages);
// Pictograms of the quest screen's HUD.
enum class QuestGlyph { Stamina, LootBag, Sword, Stop };
engine::SpriteRef QuestGlyphSprite(QuestGlyph glyph);

// Gaps between stage points and before the first one.
inline constexpr float MiniMapSpacing = 74;
inline constexpr float MiniMapMargin = 300;
inline constexpr float MiniMapHeight = 96;

}  // namespace art::quest
