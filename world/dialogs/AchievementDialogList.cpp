/*
 * Builds and runs one page's rows: Init empties the parent, makes a row for each record of the
 * category and sorts them. A row keeps only its record and asks AchievementUtility for progress
 * and state on each refresh. A tap on claim pays through AchievementUtility, then publishes a
 * Claim signal that makes the listening lists refresh and reorder, and last sends the reward's
 * flight. A tap on go only publishes a Jump signal with the record's id.
 */
#include "world/dialogs/AchievementDialogList.h"

#include <algorithm>

#include "data/MasterManager.h"
#include "data/UserResourceType.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "progression/AchievementSignal.h"
#include "progression/AchievementUtility.h"
#include "progression/HeaderSignal.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace {

using Signal = AchievementSignal::SignalType;

void Show(const engine::Handle<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}
template <class C>
void ShowOf(const engine::Handle<C>& c, bool shown) {
    if (C* comp = c.Get()) comp->GetObject().SetActive(shown);
}

}  // namespace

// ---- row

std::string AchievementDialogCell::FillTarget(const std::string& text, int32_t target) {
    // The text comes from the tables: it is filled, never read as a format of its own.
    static constexpr std::string_view Slot = "{0}";
    // Searching resumes behind each slot in the source text, so inserted digits are never scanned
    // again. With target 30, "Win {0} of {0}" becomes "Win 30 of 30"; a text without a slot is
    // copied whole by the last append.
    const std::string value = std::to_string(target);
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(Slot); at != std::string::npos; at = text.find(Slot, from)) {
        out.append(text, from, at - from).append(value);
        from = at + Slot.size();
    }
    return out.append(text, from, std::string::npos);
}

void AchievementDialogCell::Init(std::shared_ptr<const AchievementData> data) {
    _data = std::move(data);
    // Drops the handlers of an earlier Init; otherwise a row bound twice would answer each tap
    // twice. Clear leaves the container usable for the new ones.
    _disposable.Clear();
    DialogWiring::OnEveryClick(_claimButton.Get(), _disposable, [this] {
        if (_data) Claim();
    });
    DialogWiring::OnEveryClick(_goButton.Get(), _disposable, [this] {
        if (_data) engine::rx::MessageBroker::Default().Publish(AchievementSignal(Signal::Jump, _data->id));
    });
    UpdateCell();
}

void AchievementDialogCell::UpdateCell() {
    if (!_data) return;
    const uint64_t id = _data->id;
    const int32_t target = AchievementUtility::GetProgressMax(id);
    const int32_t progress = AchievementUtility::GetProgress(id);
    if (engine::Text* t = _textLabel.Get()) t->SetText(FillTarget(_data->text, target));
    if (CommonIcon* icon = _rewardIcon.Get()) icon->Init(_data->reward.id, static_cast<int64_t>(_data->reward.param));
    if (engine::Slider* slider = _progressSlider.Get()) {
        // The maximum goes first, so the value is set against this record's range and not an
        // earlier one.
        slider->SetMaxValue(static_cast<float>(target));
        slider->SetValue(static_cast<float>(progress));
    }
    if (engine::Text* t = _progressLabel.Get()) t->SetText(std::to_string(progress) + "/" + std::to_string(target));
    Show(_progressMaxBar, progress >= target);

    // The first match wins: completed, claimable, go, in progress. Each flag excludes those before
    // it, so exactly one of the four parts is shown. An open achievement with no jump target ends
    // up as in progress.
    const bool completed = AchievementUtility::IsCompleted(id);
    const bool claimable = !completed && AchievementUtility::IsClaimEnabled(id);
    const bool go = !completed && !claimable && AchievementUtility::GetJumpTarget(id) != AchievementJumpTarget::None;
    ShowOf(_claimButton, claimable);
    ShowOf(_goButton, go);
    Show(_complete, completed);
    Show(_inProgressButton, !completed && !claimable && !go);
}

// Reads the record unchecked, so callers must make sure that one is bound, as the click handler
// does.
void AchievementDialogCell::Claim() {
    const uint64_t id = _data->id;
    // Tested here as well as by the rule: a row refreshed late (or tapped twice) pays once.
    if (!AchievementUtility::IsClaimEnabled(id) || !AchievementUtility::Claim(id)) {
        UpdateCell();
        return;
    }
    // Read before the signal goes out, so whatever its receivers do to this row cannot change
    // which reward flies.
    const uint64_t rewardId = _data->reward.id;
    engine::rx::MessageBroker::Default().Publish(AchievementSignal(Signal::Claim));
    SendHeaderSignal(rewardId);
    UpdateCell();
}

void AchievementDialogCell::SendHeaderSignal(uint64_t rewardId) {
    const CommonIcon* icon = _rewardIcon.Get();
    // The flight starts at the icon, or at the origin if the row has none.
    const engine::Vec3 from = icon ? icon->GetTransform().Position() : engine::Vec3{};
    auto& broker = engine::rx::MessageBroker::Default();
    if (rewardId == static_cast<uint64_t>(UserResourceType::WeeklyAchievementItem) ||
        rewardId == static_cast<uint64_t>(UserResourceType::DailyAchievementItem)) {
        broker.Publish(AchievementSignal(Signal::ItemAttract, from));
    } else if (const auto type = Header::SignalTypeForReward(rewardId)) {
        broker.Publish(Header::HeaderSignal(*type, from, -1));
    }
}

// ---- list

int AchievementDialogList::OrderKey(uint64_t achievementId) {
    // Completed is tested first, as in UpdateCell, so the order and the visible button agree.
    if (AchievementUtility::IsCompleted(achievementId)) return 1;
    return AchievementUtility::IsClaimEnabled(achievementId) ? -1 : 0;
}

void AchievementDialogList::Init(AchievementCategory category) {
    _category = category;
    engine::RectTransform* parentRect = _cellParent.Get();
    engine::Object* parent = parentRect ? &parentRect->GetObject() : nullptr;
    // Loops over a copy of the children, since destroying them may change the parent's own list.
    // Everything under the parent goes, not just rows.
    if (parent)
        for (engine::Object* child : std::vector<engine::Object*>(parent->Children())) engine::Destroy(child);
    _cells.clear();
    _disposable.Clear();
    // The signal carries no category here, so a claim on another page refreshes this list too.
    engine::rx::MessageBroker::Default()
        .Receive<AchievementSignal>()
        .Where([](const AchievementSignal& s) { return s.Type == Signal::Claim; })
        .Subscribe([this] { UpdateList(); })
        .AddTo(_disposable);

    auto master = MasterManager::Instance().AchievementMaster();
    if (!master) {
        engine::log::Warning("achievement list: the achievement table is not loaded");
        return;
    }
    if (!_cellTemplate || !parent) {
        engine::log::Warning("achievement list: no row template or parent");
        return;
    }
    for (const auto& record : master->GetDataByCategory(category)) {
        if (!record) {
            engine::log::Warning("achievement list: an empty record is skipped");
            continue;
        }
        engine::Object* copy = _cellTemplate->Instantiate(parent);
        auto* cell = copy ? copy->GetComponent<AchievementDialogCell>() : nullptr;
        if (!cell) {
            engine::log::Warningf("achievement list: row template '{}' holds no row", _cellTemplate->Name());
            // Without this the unusable copy would stay in the layout as a stray entry.
            if (copy) engine::Destroy(copy);
            continue;
        }
        cell->Init(record);
        _cells.emplace_back(cell);
    }
    UpdateList();
}

void AchievementDialogList::UpdateList() {
    std::vector<std::pair<int, AchievementDialogCell*>> rows;
    // Rows destroyed meanwhile are skipped. _cells itself is never reordered, so the stable sort
    // keeps the table's order among equal keys: rows A, B, C, D with keys 0, 1, -1, 0 come out as
    // C, A, D, B.
    for (auto& h : _cells)
        if (AchievementDialogCell* cell = h.Get()) rows.emplace_back(OrderKey(cell->Id()), cell);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, cell] : rows) {
        cell->UpdateCell();
        // Moving each row to the end in turn leaves the siblings in sorted order, which the layout
        // follows.
        cell->GetObject().SetAsLastSibling();
    }
}

}  // namespace Pellmora::World
