/*
 * Runs a tabbed dialog in which tabs, pages and notice marks are matched by index to the
 * achievement category's number. Start sets up the pages, wires the tabs and selects a first tab,
 * and from then on each selection switches tab animators and pages together. The dialog and its
 * pages listen separately to the same achievement signals: the dialog refreshes its marks or
 * closes, while a page refreshes its content or flies items to its gauge. The tab faces follow the
 * animator's state and not the selected index.
 */
#include "world/dialogs/AchievementDialog.h"

#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementSignal.h"
#include "progression/AchievementUtility.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace {

using Signal = AchievementSignal::SignalType;

// With withChests, a waiting chest reward is enough to make the category claimable, even if no
// achievement in it is.
bool Claimable(AchievementCategory category, bool withChests) {
    return AchievementUtility::IsClaimEnabledAny(category) ||
           (withChests && AchievementRewardUtility::IsClaimEnabledAny(category));
}

constexpr AchievementCategory Categories[] = {AchievementCategory::Main, AchievementCategory::Weekly,
                                              AchievementCategory::Daily};

}  // namespace

// ---- page

void AchievementDialogContent::Init() {
    // Drops the subscriptions of an earlier Init, so that a repeated call does not answer each
    // signal twice.
    _disposable.Clear();
    if (AchievementDialogList* list = _list.Get()) list->Init(_category);
    AchievementDialogUpdateTimer* timer = _updateTimer.Get();
    AchievementDialogRewardGauge* gauge = _rewardGauge.Get();
    ParticleAttractorController* attractor = _itemAttractor.Get();
    // A page lacking one of these three parts stays a plain list: it subscribes to nothing here.
    if (!timer || !gauge || !attractor) return;
    timer->Init(_category);
    gauge->Init(_category);
    attractor->OnAttractedAsObservable()
        .Subscribe([this] {
            // The gauge is updated when the attractor reports an arrival, with true; the plain
            // refresh in UpdateContent passes false.
            if (AchievementDialogRewardGauge* g = _rewardGauge.Get()) g->UpdateGauge(true);
        })
        .AddTo(_disposable);
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Receive<AchievementSignal>()
        .Subscribe([this](const AchievementSignal& s) {
            if (s.Type == Signal::ItemAttract) {
                // Only the page on screen flies items: a hidden page would burst on its next showing.
                ParticleAttractorController* a = _itemAttractor.Get();
                if (a && GetObject().ActiveInHierarchy()) a->Show(s.ParticlePos);
            } else if (s.Type == Signal::UpdateTime) {
                // Unlike the flying items, this has no visibility test, so hidden pages are
                // refreshed too.
                UpdateContent();
            }
        })
        .AddTo(_disposable);
}

void AchievementDialogContent::UpdateContent() {
    if (AchievementDialogList* list = _list.Get()) list->UpdateList();
    // The same condition as in Init: without all three parts the gauge was not initialised there,
    // so it is not updated here either.
    if (!_updateTimer.Get() || !_itemAttractor.Get()) return;
    if (AchievementDialogRewardGauge* gauge = _rewardGauge.Get()) gauge->UpdateGauge(false);
}

// Choosing another tab deactivates this page, which leads here and hides its items along with it.
void AchievementDialogContent::OnDisable() {
    if (ParticleAttractorController* a = _itemAttractor.Get()) a->Hide();
}

// ---- dialog

AchievementCategory AchievementDialog::GetFirstTab() {
    // Daily goes before weekly, and weekly before main: with weekly and main both claimable,
    // weekly opens. Daily is also the choice when nothing can be claimed.
    if (Claimable(AchievementCategory::Daily, true)) return AchievementCategory::Daily;
    if (Claimable(AchievementCategory::Weekly, true)) return AchievementCategory::Weekly;
    if (Claimable(AchievementCategory::Main, false)) return AchievementCategory::Main;
    return AchievementCategory::Daily;
}

void AchievementDialog::Start() {
    DialogBase::Start();
    _tabAnimators.clear();
    for (auto& tab : _tabs) {
        engine::Button* b = tab.Get();
        // A missing tab still gets an empty entry, because skipping it would shift the later
        // animators away from their pages' indices.
        _tabAnimators.emplace_back(b ? b->GetObject().GetComponent<engine::Animator>() : nullptr);
    }
    DialogWiring::OnFirstClose(*this, _closeButton, _disposable, [this] { Close(); });
    engine::rx::MessageBroker::Default()
        .Receive<AchievementSignal>()
        .Subscribe([this](const AchievementSignal& s) {
            switch (s.Type) {
                case Signal::Claim:
                case Signal::RewardClaim:
                case Signal::UpdateTime: UpdateNoticeMarkAll(); break;
                // The jump's own screen takes over; when it opens nothing the HUD closes this
                // dialog with its announcement first, and this close then does nothing.
                case Signal::Jump: Close(false); break;
                case Signal::ItemAttract: break;
            }
        })
        .AddTo(_disposable);
    // Pages are set up before the first Select, which already calls UpdateContent on the chosen
    // page.
    for (auto& page : _contents)
        if (AchievementDialogContent* content = page.Get()) content->Init();
    for (size_t i = 0; i < _tabs.size(); ++i)
        DialogWiring::OnEveryClick(_tabs[i].Get(), _disposable, [this, i] { Select(static_cast<int>(i)); });
    // The category's numeric value serves as the index, so tabs and pages have to be placed in the
    // enum's order.
    Select(static_cast<int>(GetFirstTab()));
    UpdateNoticeMarkAll();
}

void AchievementDialog::Select(int index) {
    UpdateTabs(index);
    UpdateContents(index);
}

void AchievementDialog::UpdateTabs(int selected) {
    for (size_t i = 0; i < _tabAnimators.size(); ++i) {
        engine::Animator* animator = _tabAnimators[i].Get();
        if (!animator) continue;
        const bool on = static_cast<int>(i) == selected;
        // A trigger left over from an earlier choice would undo this one.
        animator->ResetTrigger(on ? NormalTrigger : SelectedTrigger);
        animator->SetTrigger(on ? SelectedTrigger : NormalTrigger);
    }
}

void AchievementDialog::UpdateContents(int selected) {
    _selected = selected;
    AchievementDialogContent* shown = nullptr;
    for (size_t i = 0; i < _contents.size(); ++i) {
        AchievementDialogContent* content = _contents[i].Get();
        if (!content) continue;
        const bool on = static_cast<int>(i) == selected;
        content->GetObject().SetActive(on);
        if (on) shown = content;
    }
    // Refreshed after the loop, once this page is active and the others are hidden, so its content
    // is current whenever its tab is chosen.
    if (shown) shown->UpdateContent();
}

void AchievementDialog::UpdateNoticeMarkAll() {
    for (AchievementCategory category : Categories) UpdateNoticeMark(category);
}

void AchievementDialog::UpdateNoticeMark(AchievementCategory category) {
    const int index = static_cast<int>(category);
    // A category without a mark of its own is skipped: with two marks, an index of 2 ends here.
    if (index < 0 || index >= static_cast<int>(_tabNoticeMarks.size())) return;
    if (engine::Object* mark = _tabNoticeMarks[static_cast<size_t>(index)].Get())
        mark->SetActive(Claimable(category, true));
}

// ---- tab look

void AchievementTabLook::LateUpdate() {
    const engine::Animator* animator = _animator.Get();
    // The animator's state must bear the same name as the selected trigger. Without an animator
    // the normal face is shown.
    const bool selected = animator && animator->GetCurrentAnimatorStateInfo().IsName(AchievementDialog::SelectedTrigger);
    if (engine::Object* face = _selectedFace.Get()) face->SetActive(selected);
    if (engine::Object* face = _normalFace.Get()) face->SetActive(!selected);
}

}  // namespace Pellmora::World
