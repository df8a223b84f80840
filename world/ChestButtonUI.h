#pragma once
// The HUD's treasure chest of offline earnings: one picture per fill stage (the fuller the
// earnings, the fuller the chest), a notice mark while something can be collected, and one
// click stream for whichever picture is showing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World {

class ChestButtonUI : public engine::Component {
public:
    static constexpr double UpdateIntervalSeconds = 10;

    // Set in the scene: one box per fill stage, lowest stage first. Each box holds a button,
    // whose first child is its notice mark.
    std::vector<engine::Handle<engine::Object>> _boxes;

    void UpdateChest();
    void UpdateNoticeMarks();
    engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() const;
    // The box shown for an earning rate of 0..1 with boxCount stages.
    static int BoxIndexForRate(float rate, int boxCount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<engine::Button>> _buttons;
    std::vector<engine::Handle<engine::Object>> _noticeMarks;
    engine::rx::CompositeDisposable _disposable;
};

}  // namespace Pellmora::World
