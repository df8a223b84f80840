// The merge result screens: the base and the two materials fly together into the merged unit,
// then a tap (or the back key) returns to the merge screen.
#include <memory>

#include "data/LvEntityExtension.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/BackKey.h"
#include "team/TeamMergeUtility.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

namespace {

// Shows the outcome of a merge from the units carried in the flow record, then hands back the
// record that leads to the matching merge screen. Two scene tasks pick the equipment or the minion
// view and run one shared coroutine template, which fills the view, plays its animation and waits
// for input. The record's context must hold a vector of base, first material and second material,
// in that order; without it a warning is logged and the return record comes back at once. Header
// and camera are changed for the length of the screen, and a scope object restores them, also when
// cancellation unwinds the coroutine.
std::string NameOf(const SaveData::LvEntityPtr& unit) {
    if (!unit) return {};
    if (OffsetID::GetType(unit->id) == IdType::Minion) {
        std::shared_ptr<MinionData> record;
        return LvEntityExtension::TryGetMinionData(unit.get(), record) ? record->name : std::string();
    }
    std::shared_ptr<EquipData> record;
    return LvEntityExtension::TryGetEquipData(unit.get(), record) ? record->name : std::string();
}

void Show(CommonIcon* icon, uint64_t id, int32_t rank, int32_t lv) {
    if (icon) icon->Init(id, rank, lv);
}
// The level is accepted only so that the template can call both overloads alike; this icon type is
// given none.
void Show(CharacterIcon* icon, uint64_t id, int32_t rank, int32_t) {
    if (icon) icon->Init(id, rank);
}

template <class View>
Task<TeamSceneFlowInfo> MergeResultScreen(TeamSceneBehaviour& scene, View* ui, TeamSceneFlowInfo flowInfo, Op back,
                                          CancellationToken parent) {
    TeamState::LocalCancellation local(parent);
    const CancellationToken token = local.Token();
    // The pointer form of any_cast yields null instead of throwing when the context holds another
    // type, and the guard below relies on that. The result points into flowInfo, so flowInfo must
    // not be moved from while units is in use.
    const auto* units = std::any_cast<std::vector<SaveData::LvEntityPtr>>(&flowInfo.ContextObject());
    const TeamSceneFlowInfo result(back, flowInfo.NextOperation());
    // Only the base is required: a null material passes here and just leaves its icon unfilled
    // further down.
    if (!ui || !units || units->size() < 3 || !(*units)[0]) {
        engine::log::Warning("TeamSceneBehaviour: no merge to show.");
        co_return result;
    }
    const SaveData::LvEntityPtr base = (*units)[0];
    // The base arrives as it was before the merge, so its new rank is worked out here: rank 2
    // gives 3, and a base already at MaxRank stays there.
    const int32_t rank = std::min(base->rank + 1, TeamMergeUtility::MaxRank);

    UIFacadeTeamBehaviour* facade = scene.uiFacade.Get();
    engine::Object* header = facade && facade->Header ? &facade->Header->GetObject() : nullptr;
    engine::Camera* camera = facade ? facade->Camera3d.Get() : nullptr;
    // However the screen ends: the header back, the camera as it was.
    struct Restore {
        engine::Handle<engine::Object> header;
        engine::Handle<engine::Camera> camera;
        engine::Quat rotation;
        ~Restore() {
            if (engine::Camera* c = camera.Get()) c->GetTransform().SetLocalRotation(rotation);
            if (engine::Object* h = header.Get()) h->SetActive(true);
        }
    } restore{header, camera, camera ? camera->GetTransform().LocalRotation() : engine::Quat::Identity()};
    // These changes must come after restore is built, because it has to capture the camera's old
    // rotation first.
    if (header) header->SetActive(false);
    if (camera) camera->GetTransform().SetLocalRotation(engine::Quat::Identity());
    if (engine::Text* hint = ui->TapToReturnText.Get()) hint->GetObject().SetActive(false);

    const std::string name = NameOf(base);
    // For a result rank of 3, entries 0 to 2 are shown and the later ones hidden. The size checks
    // let a view have fewer entries than MaxRank.
    for (int i = 0; i < TeamMergeUtility::MaxRank; ++i) {
        if (static_cast<size_t>(i) < ui->Names.size())
            if (engine::Text* t = ui->Names[static_cast<size_t>(i)].Get()) {
                t->SetText(name);
                t->GetObject().SetActive(i < rank);
            }
        if (static_cast<size_t>(i) < ui->Stars.size())
            if (engine::Image* s = ui->Stars[static_cast<size_t>(i)].Get()) s->GetObject().SetActive(i < rank);
    }
    Show(ui->BaseItem.Get(), base->id, base->rank, base->lv);
    Show(ui->MergedItem.Get(), base->id, rank, base->lv);
    for (size_t i = 0; i < 2 && i < ui->MaterialItems.size(); ++i)
        if (const auto& m = (*units)[i + 1]) Show(ui->MaterialItems[i].Get(), m->id, m->rank, m->lv);

    if (engine::Animation* anim = ui->Animation.Get()) anim->Play();
    auto playing = TeamState::WaitWhilePlaying(ui->Animation, token);
    co_await playing;
    // A tap anywhere returns, and so does the back key.
    auto backKey = std::make_shared<bool>(false);
    // Subscribed only after the animation, so a back key during it is not recorded. The flag is
    // shared by the handler and the wait predicate, each holding its own reference.
    engine::ui::OnBackAsObservable(ui->GetObject()).Subscribe([backKey] { *backKey = true; }).AddTo(token);
    auto pressed = [backKey] { return *backKey || engine::Input::GetMouseButton(0); };
    auto tap = engine::task::WaitUntil(pressed, token);
    co_await tap;
    scene.ButtonHaptic();
    co_return result;
}

}  // namespace

Task<TeamSceneFlowInfo> TeamSceneBehaviour::MergeEquipResultUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                                 CancellationToken cancellationToken) {
    // A missing facade or view goes on as null; the template then logs and returns to the merge
    // screen.
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    return MergeResultScreen(*this, facade ? facade->EquipMergeResult.Get() : nullptr, std::move(flowInfo),
                             Op::MergeEquipUI, cancellationToken);
}

Task<TeamSceneFlowInfo> TeamSceneBehaviour::MergeMinionResultUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                                  CancellationToken cancellationToken) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    return MergeResultScreen(*this, facade ? facade->MinionMergeResult.Get() : nullptr, std::move(flowInfo),
                             Op::MergeMinionUI, cancellationToken);
}

}  // namespace Pellmora::Team
