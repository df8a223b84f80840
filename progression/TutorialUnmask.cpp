/*
 * Two message handlers chained through the broker. A switch request retargets the mask's hole and
 * then publishes the mask; the raycast setter answers that second message by copying the mask into
 * its filter. Both components fetch their part in Awake, so it is there before the subscriptions
 * made in Start can fire.
 */
#include "progression/TutorialUnmask.h"

#include "engine/core/Object.h"
#include "engine/rx/MessageBroker.h"
#include "progression/TutorialSwitchRequest.h"
#include "progression/UnmaskChangeRequest.h"

namespace Pellmora {

void TutorialUnmask::Awake() { _unmask = GetObject().GetOrAddComponent<engine::CutoutMask>(); }

void TutorialUnmask::Start() {
    engine::rx::MessageBroker::Default()
        .Receive<TutorialSwitchRequest>()
        .Subscribe([this](const TutorialSwitchRequest& r) {
            engine::CutoutMask* mask = _unmask.Get();
            if (mask) {
                const TutorialUnmaskBinder* entry = nullptr;
                for (const auto& d : DataTable)
                    if (d.TargetId == r.tutorialId) {
                        entry = &d;
                        break;
                    }
                if (entry) {
                    mask->fitTarget = entry->FollowRectTransform;
                    // A row whose element is unset or destroyed still counts as a match: the
                    // target becomes empty and following is switched off.
                    mask->fitOnLateUpdate = entry->FollowRectTransform.Get() != nullptr;
                } else {
                    // The hole stays where it was, still.
                    mask->fitOnLateUpdate = false;
                }
            }
            // Sent for every switch, even when no row matched, and after the retargeting, so a
            // listener that reads the mask finds the new target.
            engine::rx::MessageBroker::Default().Publish(UnmaskChangeRequest{_unmask});
        })
        .AddTo(*this);
}

void TutorialUnmaskRaycastSetter::Awake() { _filter = GetObject().GetOrAddComponent<engine::CutoutRaycastFilter>(); }

void TutorialUnmaskRaycastSetter::Start() {
    engine::rx::MessageBroker::Default()
        .Receive<UnmaskChangeRequest>()
        .Subscribe([this](const UnmaskChangeRequest& r) {
            if (engine::CutoutRaycastFilter* f = _filter.Get()) f->targetMask = r.TargetUnmask;
        })
        .AddTo(*this);
}

}  // namespace Pellmora
