/*
 * Fills the boss battle's result screens and runs their appearance. SetData puts the quest's or
 * minion's values into the widgets, and for a win or a loss also sends the KPI event; Show then
 * activates the view, plays its clip and waits for its length before OnAppeared and the completion
 * run. Show and Hide share a serial number that tells a finished wait whether its appearance is
 * still the current one. Widget handles are checked before use, so a view with some of them unset
 * still works with the rest.
 */
#include "boss/presentation/ResultViews.h"

#include <string>

#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/rx/FromEvent.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::Boss::Presentation {

namespace {

// Zone 2, stage 5 gives "2-5"; the stage label and both KPI events use this same text.
std::string PositionText(const QuestData& quest) { return engine::format::Format("{0}-{1}", quest.zone, quest.stage); }

engine::task::Task<void> RunAfter(double seconds, std::function<void()> then, engine::task::CancellationToken token) {
    auto wait = engine::task::Delay(seconds, token);
    co_await wait;
    then();
}

}  // namespace

// ---- shared

std::string ResultViewBase::StageText(const QuestData& quest) { return engine::format::Format("Wave {0}", PositionText(quest)); }

// The button is looked up at the time of the call. Without one the stream never emits, so
// subscribers need no check of their own.
engine::rx::Observable<engine::rx::Unit> ResultViewBase::Clicks(const engine::Handle<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b ? engine::rx::FromEvent(b->onClick) : engine::rx::Observable<engine::rx::Unit>::Never();
}

void ResultViewBase::Show(std::function<void()> completion) {
    GetObject().SetActive(true);
    // Ties the wait to this call: Show takes serial 1, Hide moves it to 2, and the wait started
    // under 1 then ends without running anything.
    const uint64_t serial = ++showSerial_;
    double length = 0;
    if (engine::Animation* a = appearAnimation.Get()) {
        a->Play();
        length = a->Length();
    }
    // The wait can outlast the view, so the lambda keeps a handle it can test and not a bare this.
    engine::Handle<ResultViewBase> self(this);
    auto appeared = [self, serial, completion = std::move(completion)] {
        ResultViewBase* view = self.Get();
        // Hidden (or shown again) meanwhile: this appearance is over.
        if (!view || view->showSerial_ != serial || !view->GetObject().ActiveSelf()) return;
        view->OnAppeared();
        if (completion) completion();
    };
    RunAfter(length, std::move(appeared), engine::task::GetCancellationTokenOnDestroy(GetObject())).Forget();
}

void ResultViewBase::Hide() {
    // Raised here as well as in Show, because the active flag alone would not stop an old wait if
    // the view were shown again before it ended.
    ++showSerial_;
    OnHide();
    GetObject().SetActive(false);
}

// ---- win

void WinView::SetData(const QuestData& quest, bool nextBattleShown) {
    if (engine::Button* b = nextBattle.Get()) b->GetObject().SetActive(nextBattleShown);
    if (engine::Text* t = stageText.Get()) t->SetText(StageText(quest));
    // Only the copies made by an earlier call are destroyed, so a second SetData replaces the
    // icons and the template stays usable.
    for (const auto& icon : rewardIcons_)
        if (CommonIcon* i = icon.Get()) engine::Destroy(&i->GetObject());
    rewardIcons_.clear();
    if (CommonIcon* t = commonIconTemplate.Get()) {
        // With no parent set, the copies go beside the template.
        engine::Object* parent = rewardIconParent ? &rewardIconParent->GetObject() : t->GetObject().Parent();
        const std::pair<UserResourceType, int64_t> rewards[] = {{UserResourceType::Coin, quest.coin},
                                                                {UserResourceType::CharacterExp, quest.characterExp},
                                                                {UserResourceType::EquipExp, quest.equipExp},
                                                                {UserResourceType::PlayerExp, quest.playerExp}};
        for (const auto& [type, amount] : rewards) {
            engine::Object* copy = engine::Instantiate(t->GetObject(), parent);
            // Makes the copy visible even when the template itself is kept inactive.
            copy->SetActive(true);
            auto* icon = copy->GetComponent<CommonIcon>();
            if (!icon) continue;
            icon->Init(type, amount);
            rewardIcons_.emplace_back(icon);
        }
    }
    KPIEventSender::SendBossCompleteEvent(PositionText(quest));
}

void WinView::OnAppeared() {
    if (engine::Object* e = effect.Get()) e->SetActive(true);
}

void WinView::OnHide() {
    if (engine::Object* e = effect.Get()) e->SetActive(false);
}

// ---- lose

void LoseView::SetData(const QuestData& quest) {
    if (engine::Text* t = stageText.Get()) t->SetText(StageText(quest));
    KPIEventSender::SendBossFailedEvent(PositionText(quest));
}

// ---- new minion

void NewMinionView::SetData(const std::string& minionName, engine::RenderTextureRef texture) {
    if (engine::Text* t = nameText.Get()) {
        t->richText = false;
        t->SetText(minionName);
    }
    if (engine::RawImage* i = image.Get()) i->renderTexture = std::move(texture);
}

}  // namespace Pellmora::Boss::Presentation
