/*
 * Drives the world's HUD: clicks, saved values and achievement signals come in as streams, and
 * texts, dialogs, notice marks and tweens go out. Start connects the streams and keeps them in
 * _disposable until OnDestroy. Dialogs are made by one factory through Create, and the Show
 * methods return null when there is none, which JumpByAchievement turns into its result. Sliding
 * the HUD away and back relies on the resting positions that Start stores at its end, so nothing
 * may hide the HUD earlier.
 */
#include "world/WorldUI.h"

#include <cmath>
#include <memory>

#include "data/HeroMaster.h"
#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/UnitStatus.h"
#include "engine/log/Log.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/FromEvent.h"
#include "engine/rx/MessageBroker.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementSignal.h"
#include "progression/AchievementUtility.h"
#include "progression/HeaderSignal.h"
#include "progression/PlayerLvUtility.h"
#include "shell/GameGeneralSettings.h"
#include "shell/SceneManager.h"
#include "team/UITeamUtility.h"
#include "world/WorldTutorial.h"

namespace Pellmora::World {

namespace {

void SetActive(const engine::Handle<engine::Object>& o, bool active) {
    if (engine::Object* obj = o.Get()) obj->SetActive(active);
}
// Switches the component's whole object, so hiding a button also hides the icon, caption and
// notice mark under it.
template <class C>
void SetActiveOf(const engine::Handle<C>& c, bool active) {
    if (C* comp = c.Get()) comp->GetObject().SetActive(active);
}

}  // namespace

// ---- start

void WorldUI::OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    // The subscription goes into _disposable, so a click can't reach this object after OnDestroy.
    // A button that isn't set gets no handler.
    if (engine::Button* b = button.Get()) engine::rx::FromEvent(b->onClick).Subscribe(std::move(action)).AddTo(_disposable);
}

void WorldUI::Start() {
    OnClick(_settingButton, [this] { Create(WorldDialogType::Setting); });
    OnClick(_achievementButton, [this] {
        // Kept so that a jump signal that opens nothing can close this dialog later.
        _achievementDialog = engine::Handle<DialogBase>(Create(WorldDialogType::Achievement));
    });
    OnClick(_rvButton, [this] { ShowRvConfirmDialog(); });
    OnClick(_shopButton, [] { SceneManager::LoadScene(SceneID::Shop, true, Team::TeamUIFirstMode::Default, true); });
    OnClick(_teamButton, [] { SceneManager::LoadScene(SceneID::TeamUI, true, Team::TeamUIFirstMode::MinionList, true); });
    if (ChestButtonUI* chest = _chestButton.Get())
        chest->OnClickAsObservable().Subscribe([this] { ShowOfflineEarningDialog(); }).AddTo(_disposable);

    // Applies the saved choice on entry, time scale included, so a world entered with speed-up
    // saved runs at 2 from the start. The handlers below pass the state to change to: a click on
    // the on button turns the speed-up off.
    ApplySpeedUpButtonState(SaveData::IsBossBattleSpeedUp());
    OnClick(speedUpOnButton, [this] { ApplySpeedUpButtonState(false); });
    OnClick(speedUpOffButton, [this] { ApplySpeedUpButtonState(true); });

    // One level-up opens one dialog: the dialog resets the previous level when it is made.
    engine::rx::EveryValueChanged<int32_t>([this] {
        // Without a header the level reads as 0, so the stream keeps running and no level-up is
        // reported.
        const Header::HeaderUI* header = _header.Get();
        return header ? header->PlayerLevel() : 0;
    })
        .Subscribe([this](int32_t level) {
            // Compared with PrevLevel instead of the last value of the stream: a drop or an equal
            // level opens nothing, and a gain of several levels at once opens one dialog.
            if (PlayerLvUtility::PrevLevel() < level) ShowPlayerLevelUpDialog();
        })
        .AddTo(_disposable);

    // The panel and the boss badge follow the saved position, however it moved (a clear, a
    // roll-back, a zone begun after the pull), not only when a wave starts.
    engine::rx::EveryValueChanged<int64_t>([] { return int64_t{SaveData::QuestZone()} * 1000000 + SaveData::QuestStage(); })
        .Subscribe([this](int64_t) { ShowPosition(SaveData::QuestZone(), SaveData::QuestStage()); })
        .AddTo(_disposable);

    // Spending or earning in bursts (a level-up held down) checks the team only once a second.
    auto amount = [](UserResourceType type) {
        return engine::rx::EveryValueChanged<int32_t>([type] { return SaveData::GetUserResource(type); });
    };
    // The streams are merged before the throttle, so they share one window: a coin change that
    // gets through also holds back an experience change arriving within the same second.
    engine::rx::Merge(std::vector<engine::rx::Observable<int32_t>>{amount(UserResourceType::Coin),
                                                                    amount(UserResourceType::CharacterExp),
                                                                    amount(UserResourceType::EquipExp)})
        .ThrottleFirst(1.0)
        .Subscribe([this] { UpdateTeamButtonNoticeMark(); })
        .AddTo(_disposable);

    engine::rx::MessageBroker::Default()
        .Receive<AchievementSignal>()
        .Subscribe([this](const AchievementSignal& signal) {
            switch (signal.Type) {
                // A reset can change what is claimable just as a claim can, so both recheck the
                // mark.
                case AchievementSignal::SignalType::Claim:
                case AchievementSignal::SignalType::UpdateTime: UpdateAchievementButtonNoticeMark(); break;
                // The meaning of the signal's Id depends on its type: here it names a reward
                // chest, in a jump an achievement.
                case AchievementSignal::SignalType::RewardClaim:
                    UpdateAchievementButtonNoticeMark();
                    ShowAchievementRewardDialog(signal.Id);
                    break;
                case AchievementSignal::SignalType::Jump:
                    // A jump that opens nothing must not leave the battle paused: the achievement
                    // dialog then closes with its announcement (its own close on the jump, which
                    // comes after this one, does nothing more).
                    if (!JumpByAchievement(signal.Id))
                        if (DialogBase* dialog = _achievementDialog.Get()) dialog->Close(true);
                    break;
                case AchievementSignal::SignalType::ItemAttract: break;
            }
        })
        .AddTo(_disposable);

    // The signals above report later changes; this call covers what is already claimable on entry.
    UpdateAchievementButtonNoticeMark();
    StoreDefaultPositions();
}

void WorldUI::OnDestroy() {
    _disposable.Dispose();
    if (sequence) sequence.Kill();
    _progressTween.Kill();
    _shakeTween.Kill();
    // Ends the stream for its listeners, such as the scene's cooldown check.
    _onRvConfirmDialogClose.OnCompleted();
}

// ---- battle position

void WorldUI::Init(int zone, int stage, bool manual, WorldTutorial* tutorial) {
    ShowPosition(zone, stage);
    // The action button and the chest exclude each other: a manual quest shows the first,
    // otherwise the second appears.
    SetActiveOf(_actionButton, manual);
    SetActiveOf(_chestButton, !manual);
    _tutorial = tutorial;
}

// Writes the same position to the boss badge and the top strip, so the two can't disagree. Calling
// it again with the same values is harmless, as both Init and the stream in Start do.
void WorldUI::ShowPosition(int zone, int stage) {
    if (engine::Text* label = _bossButtonLabel.Get()) label->SetText(std::to_string(zone) + "-" + std::to_string(stage));
    SetZone(zone);
    SetWave(stage);
}

void WorldUI::SetZone(int zone) {
    if (engine::Text* t = zoneText.Get()) t->SetText(std::to_string(zone));
}

void WorldUI::SetWave(int wave) {
    if (engine::Text* t = stageText.Get()) t->SetText(std::to_string(wave));
}

void WorldUI::SetProgress(float progress) {
    engine::Image* gauge = greenGage.Get();
    if (!gauge) return;
    // NaN, the result of 0 / 0 for instance, would travel through the tween into the fill amount,
    // so it counts as an empty gauge. Other values are passed on as they come.
    if (std::isnan(progress)) progress = 0;
    // The new tween starts from the fill shown at this moment: stopped at 0.4 on the way to 0.6,
    // the gauge goes on from 0.4 to the new target without a jump.
    _progressTween.Kill();
    // The tween's callbacks hold a handle instead of the pointer, so a gauge destroyed halfway
    // reads as 0 and is not written to.
    engine::Handle<engine::Image> g(gauge);
    _progressTween = engine::tween::To<float>([g] { return g ? g->FillAmount() : 0.f; },
                                              [g](const float& v) {
                                                  if (engine::Image* i = g.Get()) i->SetFillAmount(v);
                                              },
                                              progress, ProgressTweenSeconds);
    _progressTween.SetLink(GetObject());
}

// ---- dialogs

template <class T>
T* WorldUI::Create(WorldDialogType type) {
    // A missing factory is logged and gives null, which the Show methods pass on, so their callers
    // have to check the result.
    WorldDialogFactory* factory = _dialogFactory.Get();
    if (!factory) {
        engine::log::Warning("the world screen has no dialog factory");
        return nullptr;
    }
    return factory->Create<T>(type);
}

ClearStageDialog* WorldUI::ShowClearStageDialog() { return Create<ClearStageDialog>(WorldDialogType::ClearStage); }
ClearZoneDialog* WorldUI::ShowClearZoneDialog() { return Create<ClearZoneDialog>(WorldDialogType::ClearZone); }
DefeatDialog* WorldUI::ShowDefeatDialog() { return Create<DefeatDialog>(WorldDialogType::Defeat); }
DefeatRollBackDialog* WorldUI::ShowDefeatRollBackDialog() { return Create<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack); }
DefeatTryAgainDialog* WorldUI::ShowDefeatTryAgainDialog() { return Create<DefeatTryAgainDialog>(WorldDialogType::DefeatTryAgain); }
MinionDetailDialog* WorldUI::ShowMinionDetailDialog() { return Create<MinionDetailDialog>(WorldDialogType::MinionDetail); }
PlayerLevelUpDialog* WorldUI::ShowPlayerLevelUpDialog() { return Create<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp); }
DialogBase* WorldUI::ShowBossConfirmDialog() { return Create(WorldDialogType::BossConfirm); }
StaminaRecoveryDialog* WorldUI::ShowStaminaRecoveryDialog() { return Create<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery); }

RvConfirmDialog* WorldUI::ShowRvConfirmDialog() {
    engine::Button* rv = _rvButton.Get();
    // The scene hides this button during the cooldown, so a hidden button also refuses the dialog
    // when an achievement jump asks for it. ActiveSelf looks at the button's own flag; an inactive
    // parent doesn't count.
    if (!rv || !rv->GetObject().ActiveSelf()) return nullptr;
    RvConfirmDialog* dialog = Create<RvConfirmDialog>(WorldDialogType::RvConfirm);
    if (!dialog) return nullptr;
    // The close callback goes through a handle, so it does nothing if the HUD is gone by the time
    // the dialog closes.
    engine::Handle<WorldUI> self(this);
    dialog->OnCloseAsObservable()
        .Subscribe([self] {
            if (WorldUI* ui = self.Get()) {
                ui->UpdateAchievementButtonNoticeMark();
                // The scene listens to this and checks the cooldown again, which hides the button
                // if the watch date has moved.
                ui->_onRvConfirmDialogClose.OnNext(engine::rx::Unit{});
            }
        })
        .AddTo(_disposable);
    return dialog;
}

OfflineEarningDialog* WorldUI::ShowOfflineEarningDialog() {
    auto* dialog = Create<OfflineEarningDialog>(WorldDialogType::OfflineEarning);
    if (!dialog) return nullptr;
    ChestButtonUI* chestButton = _chestButton.Get();
    if (chestButton) dialog->SetParticlePos(chestButton->GetTransform().Position());
    engine::Handle<WorldUI> self(this);
    dialog->OnCloseAsObservable()
        .Subscribe([self] {
            WorldUI* ui = self.Get();
            if (!ui) return;
            // The chest is looked up again on closing, because it may have gone while the dialog
            // was open. Its display is refreshed since the earnings may have been collected.
            if (ChestButtonUI* chest = ui->_chestButton.Get()) chest->UpdateChest();
            ui->UpdateAchievementButtonNoticeMark();
        })
        .AddTo(_disposable);
    return dialog;
}

AchievementRewardDialog* WorldUI::ShowAchievementRewardDialog(uint64_t chestId) {
    auto* dialog = Create<AchievementRewardDialog>(WorldDialogType::AchievementReward);
    if (dialog) dialog->Init(chestId);
    return dialog;
}

// Tells whether a dialog opened or a scene load began. False means that no dialog could be made,
// the offer button is hidden, a load was already running or didn't start, or the target has no
// case here; Start then closes the achievement dialog.
bool WorldUI::JumpByAchievement(uint64_t achievementId) {
    const AchievementJumpTarget target = AchievementUtility::GetJumpTarget(achievementId);
    switch (target) {
        case AchievementJumpTarget::OfflineEarning: return ShowOfflineEarningDialog() != nullptr;
        case AchievementJumpTarget::BossConfirm: return ShowBossConfirmDialog() != nullptr;
        case AchievementJumpTarget::SpecialOffer: return ShowRvConfirmDialog() != nullptr;
        // These four targets lead to the same scene, so the stored jump target is what tells them
        // apart once it opens.
        case AchievementJumpTarget::HeroEnhance:
        case AchievementJumpTarget::MinionEdit:
        case AchievementJumpTarget::MinionMerge:
        case AchievementJumpTarget::EquipMerge:
            // A load refused (one already in flight) must not leave a target for a later visit.
            if (SceneManager::IsLoadInFlight()) return false;
            // Stored before the load so that it is in place however early the new scene reads it.
            // Whether the load began is read from IsLoadInFlight afterwards; if it didn't, the
            // target is taken back.
            AchievementUtility::SetJumpTarget(target);
            SceneManager::LoadScene(SceneID::TeamUI, true, Team::TeamUIFirstMode::MinionList, true);
            if (SceneManager::IsLoadInFlight()) return true;
            AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
            return false;
        case AchievementJumpTarget::Shop:
            // Checked before the call as well as after it: with another load already running, the
            // check below would be true because of that load and report a jump that never
            // happened.
            if (SceneManager::IsLoadInFlight()) return false;
            SceneManager::LoadScene(SceneID::Shop, true, Team::TeamUIFirstMode::Default, true);
            return SceneManager::IsLoadInFlight();
        default: return false;
    }
}

// ---- banners, boss warning, coins

void WorldUI::ShowMessageBanner(const std::string& message) {
    if (messageBanner.Get()) return;  // one at a time; a second message is dropped
    Shop::Presentation::MessageBanner* templ = messageBannerTemplate.Get();
    if (!templ) return;
    engine::Object* copy = engine::Instantiate(templ->GetObject(), &GetObject());
    auto* banner = copy->GetComponent<Shop::Presentation::MessageBanner>();
    if (!banner) {
        engine::Destroy(copy);
        return;
    }
    // A banner that only hid itself would block every later one.
    banner->destroyOnComplete = true;
    // The copy is inactive like its template, so it is switched on before it gets its text and
    // plays.
    copy->SetActive(true);
    banner->SetText(message);
    banner->Show();
    // Held as a handle, which comes up empty once the banner has destroyed itself; that is what
    // lets the next message through the check at the top.
    messageBanner = engine::Handle<Shop::Presentation::MessageBanner>(banner);
}

void WorldUI::ShowBossWarning() {
    if (BossWarningBar* bar = bossWarningBar.Get()) bar->Show();
}

void WorldUI::PauseBossWarning() {
    if (BossWarningBar* bar = bossWarningBar.Get()) {
        bar->Pause();
        bar->SetVisible(false);
    }
}

// Undoes PauseBossWarning in reverse order: the band is made visible first and then runs on from
// where it was paused.
void WorldUI::ResumeBossWarning() {
    if (BossWarningBar* bar = bossWarningBar.Get()) {
        bar->SetVisible(true);
        bar->Resume();
    }
}

void WorldUI::ShakeStageNumber() {
    engine::RectTransform* rt = stageTransform.Get();
    if (!rt) return;
    // A punch still running would leave the frame at a punched size if restarted on top.
    if (_shakeTween) _shakeTween.Kill(true);
    // The punch swings the scale out by up to half and returns it to where it began within a
    // second, so the starting scale has to be the resting one.
    _shakeTween = engine::tween::PunchScale(rt->GetTransform(), {0.5f, 0.5f, 0.5f}, 1.f, 1, 0.5f);
    _shakeTween.SetLink(GetObject());
}

void WorldUI::PlayGetEveyCoin() {
    // The signal carries the wave number's position as the starting point, or the zero point when
    // that transform is missing. This class just publishes it and moves no coins itself.
    engine::Vec3 from{};
    if (engine::RectTransform* rt = stageTransform.Get()) from = rt->Position();
    engine::rx::MessageBroker::Default().Publish(Header::HeaderSignal(Header::HeaderSignal::SignalType::Coin, from, -1));
}

// ---- showing and hiding

void WorldUI::SetActiveEditButton(bool active) { SetActiveOf(_editModeButton, active); }
void WorldUI::SetInteractableEditButton(bool interactable) {
    if (engine::Button* b = _editModeButton.Get()) b->SetInteractable(interactable);
}
void WorldUI::SetActiveTeamButton(bool active) { SetActiveOf(_teamButton, active); }
void WorldUI::SetActiveChestButton(bool active) { SetActiveOf(_chestButton, active); }
void WorldUI::SetActiveShopButton(bool active) { SetActiveOf(_shopButton, active); }
void WorldUI::SetActiveUpperContents(bool active) { SetActive(upperContents, active); }
void WorldUI::SetRvButtonEnabled(bool enabled) { SetActiveOf(_rvButton, enabled); }

void WorldUI::SetActiveSpeedUpButton(bool active) {
    // Shows the half of the toggle that matches the saved state: active with speed-up saved gives
    // the x2 button alone, and inactive hides both. The speed itself is left as it is.
    const bool on = SaveData::IsBossBattleSpeedUp();
    SetActiveOf(speedUpOnButton, active && on);
    SetActiveOf(speedUpOffButton, active && !on);
}

void WorldUI::SetAutoActionEnabled(bool enabled) {
    SetActiveOf(_actionButton, !enabled);
    SetActiveOf(_stopButton, enabled);
}

void WorldUI::SetTimeScale(float scale) {
    // The scale is kept in two places, the engine and the general settings. Changing it through
    // this method keeps them equal.
    engine::Time::SetTimeScale(scale);
    GameGeneralSettings::SetTimeScale(scale);
}

void WorldUI::ApplySpeedUpButtonState(bool speedUp) {
    // Keeps the visible button, the saved choice and the running speed in step, so a change of
    // speed-up belongs here and not in one of the three alone.
    SetActiveOf(speedUpOnButton, speedUp);
    SetActiveOf(speedUpOffButton, !speedUp);
    SaveData::SetIsBossBattleSpeedUp(speedUp);
    SetTimeScale(speedUp ? 2.f : 1.f);
}

// Takes the present positions as the resting ones. It clears the old records first and so can run
// again, but if it ran while the parts were slid out, ShowAnimatedUI would bring them back to
// those outside places.
void WorldUI::StoreDefaultPositions() {
    allAnimatedObjects.clear();
    for (auto* list : {&topAnimatedObjects, &leftAnimatedObjects, &rightAnimatedObjects, &bottomAnimatedObjects})
        allAnimatedObjects.insert(allAnimatedObjects.end(), list->begin(), list->end());
    DefaultPositions.clear();
    for (auto& h : allAnimatedObjects)
        if (engine::RectTransform* rt = h.Get()) DefaultPositions[rt] = rt->AnchoredPosition();
}

void WorldUI::HideAnimatedUI(bool withAnimate) {
    // Without animation the move still goes through a sequence, of zero length, so both ways end
    // in the same state and share the code below.
    const float duration = withAnimate ? hideDuration : 0.f;
    // Kill(true) first takes a running slide to its end, so hiding in the middle of a show starts
    // from the resting positions and not from somewhere in between.
    if (sequence) sequence.Kill(true);
    engine::tween::Sequence seq = engine::tween::Sequence::Create();
    auto add = [&](const std::vector<engine::Handle<engine::RectTransform>>& list, auto target) {
        for (auto& h : list) {
            engine::RectTransform* rt = h.Get();
            if (!rt) continue;
            // Joined tweens run side by side, so the edges clear together. The target replaces one
            // axis and keeps the other: the left column at {52, -290} goes to {-250, -290}.
            seq.Join(engine::tween::AnchorPos(*rt, target(rt->AnchoredPosition()), duration).SetEase(hideEase));
        }
    };
    // The distances count from each part's own anchor. The top strip hangs from the upper edge, so
    // 200 lies above the screen; in the same way 540 lies past the right edge and -250 below the
    // bottom.
    add(topAnimatedObjects, [](engine::Vec2 p) { return engine::Vec2{p.x, 200}; });
    add(leftAnimatedObjects, [](engine::Vec2 p) { return engine::Vec2{-250, p.y}; });
    add(rightAnimatedObjects, [](engine::Vec2 p) { return engine::Vec2{540, p.y}; });
    add(bottomAnimatedObjects, [](engine::Vec2 p) { return engine::Vec2{p.x, -250}; });
    seq.SetLink(GetObject());
    sequence = seq;
}

void WorldUI::ShowAnimatedUI(bool withAnimate) {
    const float duration = withAnimate ? showDuration : 0.f;
    if (sequence) sequence.Kill(true);
    engine::tween::Sequence seq = engine::tween::Sequence::Create();
    // The way back needs no sides: the flat list and the stored positions are enough.
    for (auto& h : allAnimatedObjects) {
        engine::RectTransform* rt = h.Get();
        if (!rt) continue;
        auto it = DefaultPositions.find(rt);
        // A part without a stored position, because it was missing when they were recorded, is
        // left where it is.
        if (it == DefaultPositions.end()) continue;
        seq.Join(engine::tween::AnchorPos(*rt, it->second, duration).SetEase(showEase));
    }
    seq.SetLink(GetObject());
    sequence = seq;
}

// ---- notice marks

void WorldUI::UpdateAchievementButtonNoticeMark() {
    // Rewards are asked for the weekly and daily categories alone, while claims are checked for
    // the main one as well. The first hit ends the chain.
    const bool any = AchievementUtility::IsClaimEnabledAny(AchievementCategory::Main) ||
                     AchievementUtility::IsClaimEnabledAny(AchievementCategory::Weekly) ||
                     AchievementUtility::IsClaimEnabledAny(AchievementCategory::Daily) ||
                     AchievementRewardUtility::IsClaimEnabledAny(AchievementCategory::Weekly) ||
                     AchievementRewardUtility::IsClaimEnabledAny(AchievementCategory::Daily);
    SetActive(_achievementButtonNoticeMark, any);
}

// True as soon as one improvement is found, looking at the equips first, then the hero and the
// minions last. The later checks are skipped after a hit.
bool WorldUI::CanImproveTeam() {
    using namespace Team::UITeamUtility;
    if (HaveAtLeastOneLvUpAvailableEquips(true) || HaveAtLeastOneEquipAbleItemOwn()) return true;
    // A missing hero doesn't decide the answer; the minions are still checked below.
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    if (hero) {
        std::shared_ptr<const RankData> rank;
        auto heroMaster = MasterManager::Instance().HeroMaster();
        auto heroData = heroMaster ? heroMaster->GetDataById(hero->LvEntity.id) : nullptr;
        // TryGetHeroRankData fills rank, so it has to stand before the test of maxLv. A hero at
        // the rank's limit, say level 20 of 20, is passed over whatever the cost.
        if (LvEntityExtension::TryGetHeroRankData(&hero->LvEntity, rank) && rank && heroData &&
            hero->LvEntity.lv < rank->maxLv) {
            auto cost = heroData->GetCostData(hero->LvEntity.lv);
            if (CanBuyRow(cost.get())) return true;
        }
    }
    return HaveAtLeastOneLvUpAvailableMinions(true);
}

void WorldUI::UpdateTeamButtonNoticeMark() { SetActive(_teamButtonNoticeMark, CanImproveTeam()); }

// ---- streams

engine::rx::Observable<engine::rx::Unit> WorldUI::OnEditModeClickAsObservable() const {
    // The button is looked up when this method is called, not on subscribing. Without one the
    // stream neither emits nor ends, so callers need no special case.
    engine::Button* b = _editModeButton.Get();
    return b ? engine::rx::FromEvent(b->onClick) : engine::rx::Observable<engine::rx::Unit>::Never();
}

engine::rx::Observable<std::pair<WorldDialogType, DialogBase*>> WorldUI::OnCreateAsObservable() const {
    WorldDialogFactory* factory = _dialogFactory.Get();
    return factory ? factory->OnCreateAsObservable()
                   : engine::rx::Observable<std::pair<WorldDialogType, DialogBase*>>::Never();
}

engine::rx::Observable<engine::rx::Unit> WorldUI::OnActionButtonDownAsObservable() const {
    engine::Button* b = _actionButton.Get();
    return b ? engine::rx::FromEvent(b->onPointerDown) : engine::rx::Observable<engine::rx::Unit>::Never();
}

engine::rx::Observable<engine::rx::Unit> WorldUI::OnActionButtonLongPressAsObservable() const {
    engine::Button* b = _actionButton.Get();
    if (!b) return engine::rx::Observable<engine::rx::Unit>::Never();
    engine::Handle<engine::Button> button(b);
    // The work happens on subscribing, so each subscriber has its own press state and timer. If
    // the button is gone by then, the subscriber gets an empty disposable and hears nothing.
    return engine::rx::Observable<engine::rx::Unit>([button](const engine::rx::Observer<engine::rx::Unit>& o) {
        engine::Button* btn = button.Get();
        if (!btn) return engine::rx::Disposable();
        // Only the first press counts: held for a second it emits once; released early, never.
        auto state = std::make_shared<engine::rx::CompositeDisposable>();
        // Shared with the timer's callback, which reads it a second after the press: released at
        // 0.4 s, the flag is false at 1 s and nothing is emitted. Pressing again doesn't set it
        // back, as the press stream ends after its first event.
        auto pressed = std::make_shared<bool>(false);
        engine::rx::FromEvent(btn->onPointerDown)
            .First()
            .Subscribe([state, pressed, o] {
                *pressed = true;
                engine::rx::Timer(1.0)
                    .Subscribe([pressed, o] {
                        if (!*pressed) return;
                        o.OnNext(engine::rx::Unit{});
                        o.OnCompleted();
                    })
                    .AddTo(*state);
            })
            .AddTo(*state);
        engine::rx::FromEvent(btn->onPointerUp).Subscribe([pressed] { *pressed = false; }).AddTo(*state);
        // Disposing drops the press and release subscriptions and a timer still running, so a
        // subscriber that leaves within the second gets no late event.
        return engine::rx::Disposable([state] { state->Dispose(); });
    });
}

engine::rx::Observable<engine::rx::Unit> WorldUI::OnStopButtonClickAsObservable() const {
    // With no stop button the stream stays silent, which a subscriber can't tell from a button
    // nobody clicks.
    engine::Button* b = _stopButton.Get();
    return b ? engine::rx::FromEvent(b->onClick) : engine::rx::Observable<engine::rx::Unit>::Never();
}

}  // namespace Pellmora::World
