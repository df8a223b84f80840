#pragma once
// The badge a cell or panel shows while a level-up is affordable.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"

namespace Pellmora::Team {

class UILevelUpIconBehaviour : public engine::Clonable<UILevelUpIconBehaviour> {
public:
    UILevelUpIconBehaviour() = default;
    UILevelUpIconBehaviour(const UILevelUpIconBehaviour& o) : Clonable(o), Icon(o.Icon) {
        Icon.Capture(o.GetObject());
        bindPending_ = true;
    }

    // Set in the scene: the badge picture, shown by activating its object.
    ChildRef<engine::Image> Icon;

    // Each does nothing without a picture.
    void Show();
    void Hide();
    void SetActive(bool isActive);
    // Whether the picture's object is active itself; false without a picture.
    bool ActiveSelf();

protected:
    void Awake() override { Bind(); }

private:
    void Bind() {
        if (!bindPending_) return;
        bindPending_ = false;
        Icon.Rebind(GetObject());
    }
    bool bindPending_ = false;
};

}  // namespace Pellmora::Team
