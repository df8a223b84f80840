#pragma once
// Scene components that show their target only during the steps listed for them: each hears
// every TutorialSwitchRequest from the moment its scene starts until it is destroyed.
#include <vector>

#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"

namespace Pellmora {

class TutorialActivator : public engine::Component {
public:
    // Set in the scene: the steps during which the target is shown.
    std::vector<TutorialId> TargetIdTable;

    // Announces the current next step.
    static void PublishUpdated();
    static void PublishUpdated(TutorialId id);

protected:
    void Start() override;
    // True shows the target, false hides it.
    virtual void Activation(bool active) = 0;
};

class TutorialFingerActivator : public TutorialActivator {
public:
    engine::Handle<engine::Image> fingerImage;

protected:
    void Activation(bool active) override;
};

class TutorialImageActivator : public TutorialActivator {
public:
    engine::Handle<engine::Image> image;

protected:
    void Activation(bool active) override;
};

class TutorialUnmaskActivator : public TutorialActivator {
public:
    engine::Handle<engine::CutoutMask> unmask;

protected:
    void Activation(bool active) override;
};

}  // namespace Pellmora
