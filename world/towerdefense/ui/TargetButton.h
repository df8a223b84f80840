#pragma once
// The button floating over one defender place in edit mode: in relocation a cross-hair on an
// empty place and a remove button on a placed minion; in enhancement the unit's level, the
// coin and material prices of its next level and the level-up button (tap, or hold to repeat).
#include <cstdint>

#include "data/LvEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "team/UILongTapButtonDetectBehaviour.h"

namespace Pellmora::World::TowerDefense::UI {

class TargetButton : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Object> notice;        // relocation's mark
    engine::Handle<engine::Object> noticeMinion;  // shown while a level-up can be bought
    engine::Handle<engine::Text> levelText, coinText, materialText;
    engine::Handle<engine::Object> levelUpContainer;
    engine::Handle<engine::Button> levelUpButton;
    engine::Handle<Team::UILongTapButtonDetectBehaviour> longTapButtonDetect;
    engine::Handle<engine::Button> crossHairButton;
    engine::Handle<engine::Button> removeButton;

    const SaveData::LvEntityPtr& Entity() const { return entity; }
    void SetEntity(SaveData::LvEntityPtr e) { entity = std::move(e); }
    bool Located() const { return located; }

    void SetLocated(bool v);
    void SetCrossHair(bool v);
    void SetNoticeRelocation(bool v);
    void SetNoticeEnhance(bool v);
    void SetLevel(int32_t level);
    void SetCoin(const std::string& text);
    void SetMaterial(const std::string& text);
    void SetCanBuy(bool v);
    void LevelUpContainerActive(bool v);
    void SetLocalPosition(float x, float y);
    void Show();
    void Hide();

    // The unit shown, for each tap of the enabled level-up button and each repeat of a hold
    // on it. The click that ends a hold which has fired is the end of the hold, not one
    // more level.
    engine::rx::Observable<SaveData::LvEntityPtr> OnLevelUpClickAsObservable();
    engine::rx::Observable<SaveData::LvEntityPtr> OnRemoveClickAsObservable();

protected:
    void Start() override;

private:
    bool located = false;
    SaveData::LvEntityPtr entity;
};

}  // namespace Pellmora::World::TowerDefense::UI
