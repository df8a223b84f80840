#pragma once
// The small status popup of a placed minion in edit mode: name, level, rank stars and attack,
// with a close button and the way to the minion's detail dialog. It follows every level-up.
#include <vector>

#include "data/LvEntity.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World::TowerDefense::UI {

class MinionStatusUI : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Animation> openAnimation;
    engine::Handle<engine::Button> closeButton, detailButton;
    std::vector<engine::Handle<engine::Object>> stars;
    engine::Handle<engine::Text> nameText, levelText, attackText;

    void Show(const SaveData::LvEntityPtr& minion);
    void Hide();
    const SaveData::LvEntityPtr& MinionEntity() const { return minionEntity; }
    // The shown minion, for each click of the detail button.
    engine::rx::Observable<SaveData::LvEntityPtr> OnDetailClickAsObservable();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    SaveData::LvEntityPtr minionEntity;
    engine::rx::CompositeDisposable disposable_;
};

}  // namespace Pellmora::World::TowerDefense::UI
