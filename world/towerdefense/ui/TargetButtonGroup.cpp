/*
 * Keeps a set of target buttons aligned with world positions and fills them with unit data.
 * Positioning runs on its own from Start and Update and goes by place index, while filling happens
 * only when a caller passes in the hero and the placed minions, and goes by minion slot. Filling
 * stores the entity in the button first, because the enhancement helpers read it back from there.
 */
#include "world/towerdefense/ui/TargetButtonGroup.h"

#include "data/SaveDataTeam.h"
#include "engine/input/Input.h"
#include "shell/NumberExtensions.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace Pellmora::World::TowerDefense::UI {

namespace EnhanceUtility = Domain::EnhanceUtility;

// The maximum level is tested first, so price and held do not matter there. Holding exactly the
// price counts as enough: at a price of 500, 499 held gives red text and 500 gives plain text.
std::string TargetButtonGroup::GetCostString(int64_t price, int64_t held, bool isLvMax) {
    if (isLvMax) return "---";
    const std::string digits = NumberExtension::ToShortDigitString(price);
    if (held < price) return "<color=#FF0000>" + digits + "</color>";
    return digits;
}

void TargetButtonGroup::Start() { PlaceButtons(); }

// The remembered size starts at -1, so the first Update places the buttons once more after Start.
// Later frames return early unless the screen changed; moving the camera or a place does not
// count, and needs a direct call to PlaceButtons.
void TargetButtonGroup::Update() {
    const engine::Rect safeArea = engine::Screen::SafeArea();
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (safeArea == lastSafeArea_ && width == lastWidth_ && height == lastHeight_) return;
    lastSafeArea_ = safeArea;
    lastWidth_ = width;
    lastHeight_ = height;
    PlaceButtons();
}

void TargetButtonGroup::PlaceButtons() {
    const engine::Camera* camera = targetRenderCamera.Get();
    const engine::RectTransform* canvas = canvasRect.Get();
    if (!camera || !canvas) return;
    for (int32_t i = 0; i < PlaceCount; ++i) {
        TargetButton* button = allTargetButtons[static_cast<size_t>(i)].Get();
        const engine::Object* place = defenderPlacements[static_cast<size_t>(i)].Get();
        // A missing button or place skips only its own index; the rest are still placed.
        if (!button || !place) continue;
        engine::Vec3 world = place->GetTransform().Position();
        world.y += RaiseOverPlace;
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        engine::Vec2 local;
        // Goes from world to screen to canvas-local coordinates. When the conversion fails, the
        // button keeps its previous position.
        if (engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvas, {screen.x, screen.y},
                                                                      canvasRenderCamera.Get(), local))
            button->SetLocalPosition(local.x, local.y);
    }
}

void TargetButtonGroup::UpdateAllButtonAsEnhanceUI(const SaveData::LvEntityPtr& hero,
                                                   const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButton* h = heroTargetButton.Get()) {
        h->SetEntity(hero);
        UpdateHeroAsEnhance(*h);
    }
    // Asked once per refresh, as the answer is the same for all the empty slots.
    const bool hasFreeChoice = SaveData::Team::HasMinionAndPlaceToSet();
    for (int32_t i = 0; i < MinionSlotCount; ++i) {
        TargetButton* b = minionTargetButtons[static_cast<size_t>(i)].Get();
        if (!b) continue;
        // The list may be shorter than the slots: with three minions placed, slots 3 to 7 get
        // null, which also clears any unit they held before. Entries past the eighth are ignored.
        b->SetEntity(static_cast<size_t>(i) < placed.size() ? placed[static_cast<size_t>(i)] : nullptr);
        UpdateMinionAsEnhance(*b, hasFreeChoice);
    }
}

namespace {

void ShowEnhanceInfo(TargetButton& button, const EnhanceUtility::EnhanceInfo& info) {
    const bool below = info.BelowMaxLevel();
    button.SetLevel(info.Level);
    button.SetCoin(TargetButtonGroup::GetCostString(info.CoinCost, EnhanceUtility::UserCoin(), !below));
    button.SetMaterial(TargetButtonGroup::GetCostString(info.MaterialCost, EnhanceUtility::UserMaterial(), !below));
    // The notice and the button's interactability share this one condition, so they cannot
    // disagree. At the maximum level both are off, whatever CanBuy says.
    const bool canLevelUp = below && info.CanBuy;
    button.SetNoticeEnhance(canLevelUp);
    button.SetCanBuy(canLevelUp);
    button.SetNoticeRelocation(false);
}

}  // namespace

void TargetButtonGroup::UpdateHeroAsEnhance(TargetButton& button) {
    button.LevelUpContainerActive(button.Entity() != nullptr);
    ShowEnhanceInfo(button, EnhanceUtility::GetHeroEnhanceInfo(button.Entity()));
}

void TargetButtonGroup::UpdateMinionAsEnhance(TargetButton& button, bool hasFreeChoice) {
    if (button.Entity()) {
        button.SetCrossHair(false);
        button.LevelUpContainerActive(true);
        ShowEnhanceInfo(button, EnhanceUtility::GetMinionEnhanceInfo(button.Entity()));
    } else {
        // An empty place offers its cross-hair only when there is a minion and a place to set.
        button.SetCrossHair(hasFreeChoice);
        button.LevelUpContainerActive(false);
        // Nothing to level on an empty place.
        button.SetNoticeEnhance(false);
        button.SetCanBuy(false);
    }
}

// Every slot is rewritten on each call, so a minion missing from the list turns its slot back into
// an empty one with a cross-hair.
void TargetButtonGroup::UpdateMinionsAsRelocationUI(const std::vector<SaveData::LvEntityPtr>& placed) {
    for (int32_t i = 0; i < MinionSlotCount; ++i) {
        TargetButton* b = minionTargetButtons[static_cast<size_t>(i)].Get();
        if (!b) continue;
        SaveData::LvEntityPtr minion = static_cast<size_t>(i) < placed.size() ? placed[static_cast<size_t>(i)] : nullptr;
        b->SetEntity(minion);
        b->SetLocated(minion != nullptr);
    }
}

void TargetButtonGroup::UpdateAllAsRelocationUI(const SaveData::LvEntityPtr& hero,
                                                const std::vector<SaveData::LvEntityPtr>& placed) {
    UpdateHeroAsRelocationUI(hero);
    UpdateMinionsAsRelocationUI(placed);
}

// Only the entity changes: unlike a minion slot, the hero's button gets no cross-hair or remove
// button switched here.
void TargetButtonGroup::UpdateHeroAsRelocationUI(const SaveData::LvEntityPtr& hero) {
    if (TargetButton* h = heroTargetButton.Get()) h->SetEntity(hero);
}

}  // namespace Pellmora::World::TowerDefense::UI
