/*
 * Shows what has accrued offline and lets the player claim it. Start wires the buttons, draws the
 * rates and reward cells through Init, then starts a loop that refreshes the clock and rebuilds
 * the cells when the whole minute changes. Each rebuild that finds earnings ends by fitting the
 * panel to the number of cells. Claim publishes the header signals only if the claim succeeds, and
 * closes the dialog either way.
 */
#include "world/dialogs/OfflineEarningDialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/LayoutGroup.h"
#include "progression/HeaderSignal.h"
#include "progression/OfflineEarningUtility.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace {

void SetRate(const engine::Handle<engine::Text>& label, int32_t perMinute) {
    if (engine::Text* t = label.Get()) t->SetText(std::to_string(perMinute) + "/m");
}

// Integer division drops the started minute: 179 seconds give 2, 180 give 3.
int64_t WholeMinutes(engine::TimeSpan span) { return span.Ticks() / engine::TimeSpan::TicksPerMinute; }

}  // namespace

// A negative span reads 00:00:00. Hours are not wrapped into days: 3,725 seconds give 01:02:05 and
// 90,000 give 25:00:00.
std::string OfflineEarningDialog::OfflineTimeText(engine::TimeSpan span) {
    const int64_t ticks = span.Ticks();
    const int64_t seconds = ticks > 0 ? ticks / engine::TimeSpan::TicksPerSecond : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

void OfflineEarningDialog::Start() {
    DialogBase::Start();
    DialogWiring::OnFirstClose(*this, _closeButton, _disposable, [this] { Close(); });
    // The close and claim controls each have their own first-click guard, so using one does not
    // disarm the other.
    DialogWiring::OnFirstClick(_claimButton.Get(), _disposable, [this] { Claim(); });
    Init();
    UpdateOfflineTimeLabelAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void OfflineEarningDialog::Init() {
    SetRate(_coinsPerMinuteLabel, OfflineEarningUtility::GetCoinPerMinute());
    SetRate(_playerExpPerMinuteLabel, OfflineEarningUtility::GetPlayerExpPerMinute());
    SetRate(_charaExpPerMinuteLabel, OfflineEarningUtility::GetCharaExpPerMinute());
    SetRate(_equipExpPerMinuteLabel, OfflineEarningUtility::GetEquipExpPerMinute());
    UpdateRewardIcon();
}

// Returns null when the template, the parent or the copy's OfflineEarningCell is absent, so
// callers test the result. A copy without that component is destroyed here, or it would stay in
// the grid as a stray child.
OfflineEarningCell* OfflineEarningDialog::CreateCell() {
    engine::RectTransform* parent = _cellParent.Get();
    if (!_cellTemplate || !parent) return nullptr;
    engine::Object* copy = _cellTemplate->Instantiate(&parent->GetObject());
    auto* cell = copy ? copy->GetComponent<OfflineEarningCell>() : nullptr;
    if (!cell) {
        engine::log::Warningf("offline earnings: cell template '{}' holds no cell", _cellTemplate->Name());
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    copy->SetActive(true);
    return cell;
}

OfflineEarningCell* OfflineEarningDialog::CreateUserResourceCell(UserResourceType type, int32_t amount) {
    OfflineEarningCell* cell = CreateCell();
    if (cell && cell->Icon()) cell->Icon()->Init(type, amount);
    return cell;
}

void OfflineEarningDialog::UpdateRewardIcon() {
    // The loop walks a copy of the child list, as destroying children may change the list itself.
    if (engine::RectTransform* parent = _cellParent.Get()) {
        // Hidden at once, so the old cells never stand beside the new ones until they go.
        for (engine::Object* child : std::vector<engine::Object*>(parent->GetObject().Children())) {
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    // With nothing accrued the grid stays empty and the panel keeps the size it had.
    if (!OfflineEarningUtility::HasOfflineEarning()) return;
    CreateUserResourceCell(UserResourceType::Coin, OfflineEarningUtility::GetCoin());
    CreateUserResourceCell(UserResourceType::PlayerExp, OfflineEarningUtility::GetPlayerExp());
    CreateUserResourceCell(UserResourceType::CharacterExp, OfflineEarningUtility::GetCharacterExp());
    CreateUserResourceCell(UserResourceType::EquipExp, OfflineEarningUtility::GetEquipExp());
    // Must come before the loop below, which reads the equipment list from the save, so that a
    // change to that list shows in this same rebuild.
    OfflineEarningUtility::LotEquips();
    for (const auto& [id, rank] : SaveData::OfflineEarningEquipList()) {
        OfflineEarningCell* cell = CreateCell();
        if (cell && cell->Icon()) cell->Icon()->Init(id, rank, 1);
    }
    FitPanelToCells();
}

// Sizes the panel so that the claim button follows the last row. Heights are measured downwards
// from the panel's top edge as negative numbers. Example: panel height 600, cell area at y 50 and
// 200 high, so cellsTop is 50 + 100 - 300 = -150. Two rows of 100 with spacing 10 make content
// 210; with a claim button 80 high, claimY is -434 and fitted is 504.
void OfflineEarningDialog::FitPanelToCells() {
    constexpr float ClaimGap = 34, FootMargin = 30;
    engine::RectTransform* cells = _cellParent.Get();
    engine::Button* claim = _claimButton.Get();
    auto* grid = cells ? cells->GetComponent<engine::GridLayoutGroup>() : nullptr;
    engine::Transform* parent = cells ? cells->GetTransform().Parent() : nullptr;
    auto* panel = parent ? parent->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* claimRect = claim ? claim->GetComponent<engine::RectTransform>() : nullptr;
    if (!grid || !panel || !claimRect) return;
    int count = 0;
    // Inactive children are left out because old cells, hidden by UpdateRewardIcon, may still be
    // in the list until their destruction takes effect.
    for (engine::Object* child : cells->GetObject().Children()) count += child->ActiveSelf() ? 1 : 0;
    int columns = 0, rows = 0;
    grid->GridShape(count, columns, rows);
    // Spacing lies only between rows, hence rows - 1; zero rows need their own case, or the result
    // would be one negative spacing.
    const float content = rows > 0 ? rows * grid->cellSize.y + (rows - 1) * grid->spacing.y : 0;

    // Worked out from the panel's top edge, so a second fit finds what the first left.
    const float height = panel->sizeDelta.y;
    const float cellsTop = cells->AnchoredPosition().y + cells->sizeDelta.y / 2 - height / 2;
    const float claimHeight = claimRect->sizeDelta.y;
    const float claimY = cellsTop - content - ClaimGap - claimHeight / 2;
    const float fitted = -(claimY - claimHeight / 2 - FootMargin);
    // Within half a unit nothing is moved, so repeated fits with the same number of rows leave the
    // layout alone.
    if (fitted >= height - 0.5f && fitted <= height + 0.5f) return;
    // Positions count from the panel's middle, which moves by half the change in height. In the
    // example shift is 252 - 300 = -48: the cell area goes from y 50 to 2, and 2 + 100 - 252 is
    // again -150 from the top.
    const float shift = fitted / 2 - height / 2;
    for (engine::Object* child : panel->GetObject().Children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect || rect == claimRect) continue;
        rect->anchoredPosition += engine::Vec2{0, shift};
    }
    // The claim button was skipped in the loop as its place is computed directly: -434 + 252 =
    // -182 from the middle.
    claimRect->anchoredPosition = {claimRect->anchoredPosition.x, claimY + fitted / 2};
    panel->sizeDelta = {panel->sizeDelta.x, fitted};
    // The panel's plate keeps its rounded corners at the new height.
    if (auto* plate = panel->GetObject().GetComponent<engine::Image>(); plate && plate->sprite &&
                                                                         plate->type == engine::Image::Type::Simple) {
        // The border is set on a copy, so other users of the same sprite keep theirs. Once the
        // type is Sliced, later fits skip this block.
        auto sliced = std::make_shared<engine::Sprite>(*plate->sprite);
        sliced->border = {32, 32, 32, 32};
        plate->sprite = sliced;
        plate->type = engine::Image::Type::Sliced;
    }
}

void OfflineEarningDialog::Claim() {
    // The signals depend on Claim succeeding, so the header is not told of gains that were not
    // collected.
    if (OfflineEarningUtility::HasOfflineEarning() && OfflineEarningUtility::Claim()) {
        using Header::HeaderSignal;
        auto& broker = engine::rx::MessageBroker::Default();
        broker.Publish(HeaderSignal(HeaderSignal::SignalType::Coin, _particlePos, -1));
        broker.Publish(HeaderSignal(HeaderSignal::SignalType::PlayerLevel, _particlePos, -1));
        // The character experience counter shows its gain too, rather than waiting for a later flight.
        broker.Publish(HeaderSignal(HeaderSignal::SignalType::CharacterExp, _particlePos, -1));
    }
    Close();
}

engine::task::Task<void> OfflineEarningDialog::UpdateOfflineTimeLabelAsync(engine::task::CancellationToken token) {
    // Init has just drawn the cells, so counting starts from the present minute and the first pass
    // normally does not rebuild them.
    int64_t minutes = WholeMinutes(OfflineEarningUtility::GetOfflineTime());
    while (!token.IsCancellationRequested()) {
        const engine::TimeSpan span = OfflineEarningUtility::GetOfflineTime();
        if (engine::Text* label = _offlineTimeLabel.Get()) label->SetText(OfflineTimeText(span));
        // A new whole minute has accrued more: the cells show it (and may draw more equipment).
        if (const int64_t now = WholeMinutes(span); now != minutes) {
            UpdateRewardIcon();
            minutes = now;
        }
        // Half a second is shorter than the one-second step of the label, so a slightly late
        // wake-up does not make it skip a second.
        auto wait = engine::task::Delay(TimeLoopSeconds, token);
        co_await wait;
    }
}

}  // namespace Pellmora::World
