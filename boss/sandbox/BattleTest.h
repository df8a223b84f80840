#pragma once
// Developers' check of the boss battle's rules: a handful of units placed by hand fight under
// a battle progress service of their own, with pause and resume buttons; the winner is logged
// as "Complete {0} win".
#include <memory>
#include <vector>

#include "boss/presentation/BattleAgent.h"
#include "boss/presentation/BattleProgressService.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Selectable.h"

class BattleTest : public engine::Component {
public:
    // Set in the sandbox scene.
    engine::Handle<engine::Button> pause;
    engine::Handle<engine::Button> resume;
    std::vector<engine::Handle<Pellmora::Boss::Presentation::BattleAgent>> players;
    std::vector<engine::Handle<Pellmora::Boss::Presentation::BattleAgent>> enemies;

    BattleTest() : battleProgressService(std::make_unique<Pellmora::Boss::Presentation::BattleProgressService>()) {}
    Pellmora::Boss::Presentation::BattleProgressService& Service() { return *battleProgressService; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Pellmora::Boss::Presentation::BattleProgressService> battleProgressService;
    engine::rx::CompositeDisposable disposables_;
};
