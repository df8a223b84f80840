/*
 * Runs one tutorial step on the overlay from showing to finishing. Begin cuts the holes, looks up
 * the step's master row and passes its text and types to the navigator; EndCurrentAndSetNext gets
 * the step recorded and hides the overlay. Both work on the same mask-cut part, whose live holes
 * decide whether the dimmed layer appears.
 */
#include "progression/UITutorialBehaviour.h"

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "shell/KPIEventSender.h"

namespace Pellmora {

void UITutorialBehaviour::Begin(const TutorialBinderPtr& binder, engine::Canvas* /*mainCanvas*/, engine::Camera* camera,
                                float planeDistance) {
    if (!binder) return;
    if (engine::Canvas* canvas = TutorialCanvas.Get()) {
        canvas->SetWorldCamera(camera ? camera : engine::Camera::Main());
        canvas->planeDistance = planeDistance;
    }
    UITutorialMaskCutBehaviour* maskCut = _maskCutBehaviour.Get();
    if (maskCut) maskCut->DestroyRegisteredClone();
    CreateMaskCutIfNeeded(binder);

    auto master = MasterManager::Instance().TutorialMaster();
    auto row = master ? master->GetData(static_cast<uint64_t>(TutorialIdExtension::ToInt(binder->Id))) : nullptr;
    if (!row) {
        engine::log::Warning("[UITutorialBehaviour] no tutorial row for " + TutorialIdExtension::ToName(binder->Id) +
                             "; the step is not shown");
        return;
    }
    // Activation comes before SetTutorial because the navigator's Awake hands the balloons their
    // typing duration, which the text started there already needs.
    GetObject().SetActive(true);
    // The dimmed layer catches touches, so without a hole it would block the whole screen; such a
    // step shows only the guide.
    const bool anyHole = maskCut && maskCut->HoleCount() > 0;
    if (engine::Image* black = BlackScreen.Get()) black->GetObject().SetActive(anyHole);
    KPIEventSender::SendTutorialStartEvent(binder->Id);
    UITutorialNavigatorExtension::SetTutorial(Navi.Get(), row->CharacterAnchorType(), row->BalloonType(),
                                              row->FingerType(), row->Text(), maskCut);
}

void UITutorialBehaviour::CreateMaskCutIfNeeded(const TutorialBinderPtr& binder) {
    UITutorialMaskCutBehaviour* maskCut = _maskCutBehaviour.Get();
    if (!maskCut) {
        if (engine::CutoutRaycastFilter* f = UnmaskRaycast.Get()) f->targetMask = nullptr;
        return;
    }
    maskCut->CreateCloneUnmask(binder, &maskCut->GetTransform());
    engine::CutoutMask* first = nullptr;
    // Picks the first hole not already marked for destruction: with one marked hole followed by A
    // and B, touches pass through A. If A has no mask, the search still stops there.
    for (const auto& h : maskCut->CloneImageList)
        if (engine::Image* image = h.Get(); image && !image->GetObject().IsDestroyRequested()) {
            first = image->GetObject().GetComponent<engine::CutoutMask>();
            break;
        }
    if (engine::CutoutRaycastFilter* f = UnmaskRaycast.Get()) f->targetMask = engine::Handle<engine::CutoutMask>(first);
    // With no mask to let touches through, the remaining holes go too, so Begin counts none and
    // leaves the dimming off.
    if (!first) maskCut->DestroyRegisteredClone();
}

void UITutorialBehaviour::EndCurrentAndSetNext(TutorialId nextId) {
    if (engine::Image* black = BlackScreen.Get()) black->GetObject().SetActive(false);
    TutorialId ended = TutorialId::None;
    if (UITutorialNavigatorBehaviour* nav = Navi.Get()) {
        ended = nav->EndTutorial(nextId);
    } else {
        // Without a guide the step still has to be recorded, or the tutorial would stall.
        ended = SaveData::Tutorial::NextTutorialId();
        SaveData::Tutorial::Complete(ended, nextId);
        if (UITutorialMaskCutBehaviour* maskCut = _maskCutBehaviour.Get()) maskCut->DestroyRegisteredClone();
    }
    if (ended != TutorialId::None) KPIEventSender::SendTutorialCompleteEvent(ended);
    GetObject().SetActive(false);
}

// Works through a canvas group instead of deactivating the object, so the step's state is
// untouched. The setting lasts until the opposite call; neither Begin nor EndCurrentAndSetNext
// resets it.
void UITutorialBehaviour::StepAside(bool aside) {
    engine::CanvasGroup* group = asideGroup_.Get();
    if (!group) {
        group = GetObject().GetOrAddComponent<engine::CanvasGroup>();
        asideGroup_ = engine::Handle<engine::CanvasGroup>(group);
    }
    group->alpha = aside ? 0.f : 1.f;
    group->blocksRaycasts = !aside;
    group->interactable = !aside;
}

}  // namespace Pellmora
