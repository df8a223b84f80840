#pragma once
// Developers' testers of the boss screens: one cycles the first result view of the scene
// (shown for three seconds, hidden for three), one keeps head bars over their units.
#include <vector>

#include "boss/presentation/HeadUIPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace Pellmora::Boss::Sandbox {

class UIViewTester : public engine::Component {
protected:
    void Start() override;

private:
    engine::task::Task<void> Cycle(engine::task::CancellationToken token);
};

// Keeps a head-bar presenter's bars over their units every frame.
class HeadUITester : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> playerTargets;
    std::vector<engine::Handle<engine::Object>> enemyTargets;
    engine::Handle<Presentation::HeadUIPresenter> headUIPresenter;

protected:
    void Update() override {
        if (Presentation::HeadUIPresenter* p = headUIPresenter.Get()) p->UpdatePositions();
    }
};

}  // namespace Pellmora::Boss::Sandbox
