/*
 * Fills the dialog once, in Start, from the saved quest, the master tables and the saved team,
 * then waits for a button. ShowBoss sums the enemies' power, lists the rewards and wires the
 * battle button; ShowTeam adds a cell for the hero and for each placed minion. Reward icons and
 * cells are copies made beside a template, which is hidden afterwards. Both buttons end in Close,
 * but the battle button first reports the start and counts the attempt.
 */
#include "world/dialogs/BossConfirmDialog.h"

#include <string>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "progression/AchievementUtility.h"
#include "progression/QuestUtility.h"
#include "shell/KPIEventSender.h"
#include "team/UITeamUtility.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace {

// A label that is not set is passed over, so a scene may leave some out.
void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

// Null for an object without a parent; the callers hand that on to Instantiate or Relayout.
engine::Object* ParentOf(engine::Object& o) {
    engine::Transform* p = o.GetTransform().Parent();
    return p ? &p->GetObject() : nullptr;
}

// Rows filled after the dialog opened are placed at once, not a frame late.
void Relayout(engine::Object* row) {
    if (auto* layout = row ? row->GetComponent<engine::LayoutGroup>() : nullptr) layout->SetLayout();
}

}  // namespace

BossConfirmTeamMemberCell::BossConfirmTeamMemberCell(const BossConfirmTeamMemberCell& o)
    : Clonable(o), _icon(o._icon), _lvLabel(o._lvLabel) {
    _icon.Capture(o.GetObject());
    _lvLabel.Capture(o.GetObject());
}

// Second half of the copying: the constructor captures the references against the source's object,
// and here they are bound to this cell's own object. Init writes through them, so it relies on
// this having run.
void BossConfirmTeamMemberCell::Awake() {
    _icon.Rebind(GetObject());
    _lvLabel.Rebind(GetObject());
}

void BossConfirmTeamMemberCell::Init(uint64_t characterId, int32_t rank, int32_t lv) {
    if (CharacterIcon* icon = _icon.Get()) icon->Init(characterId, rank);
    if (engine::Text* label = _lvLabel.Get()) label->text = "Lv." + std::to_string(lv);
}

std::shared_ptr<BossConfirmDialog::BossStatus> BossConfirmDialog::BossStatus::Create(const SaveData::LvEntity& entity) {
    auto master = MasterManager::Instance().BossMaster();
    // The level alone picks the row, which is a rank 1 status. The unit's own rank is passed to
    // BossStatus separately.
    StatusPtr status = master ? master->GetRank1StatusByLv(entity.lv) : nullptr;
    if (!status) return nullptr;
    return std::make_shared<BossStatus>(status, entity.lv, entity.id, std::string(), entity.rank);
}

uint64_t BossConfirmDialog::CalcBossTotalPower(uint64_t id, int32_t rank, int32_t lv) {
    if (id == 0) return 0;
    // LvEntity takes the level before the rank, the reverse of this method's parameters. Both are
    // int32_t, so a mix-up would compile.
    auto status = BossStatus::Create(SaveData::LvEntity("", id, lv, rank));
    return status ? status->GetCalcTotalPower() : 0;
}

void BossConfirmDialog::Start() {
    DialogBase::Start();
    ShowBoss();
    ShowTeam();
    DialogWiring::OnFirstClose(*this, _closeButton, _disposable, [this] { Close(); });
}

void BossConfirmDialog::ShowBoss() {
    auto quest = QuestUtility::GetMasterData();
    // Without a quest the labels keep their scene text and the battle button gets no handler.
    // Start still fills in the team and wires the close button.
    if (!quest) {
        engine::log::Warning("boss confirmation: no quest row for the saved zone and stage");
        return;
    }
    SetText(_zoneStageLabel, std::to_string(quest->zone) + "-" + std::to_string(quest->stage));
    SetText(_bossLvLabel, "Lv." + std::to_string(quest->bossLv));
    auto battles = MasterManager::Instance().BossBattleMaster();
    auto battle = battles ? battles->GetBossBattleData(quest->zone, quest->stage) : nullptr;
    if (battle) {
        // A boss of 5000 with minions of 800 and 700 shows 6500. A unit whose level has no row
        // adds 0.
        uint64_t power = 0;
        if (battle->boss) power += CalcBossTotalPower(battle->boss->id, battle->boss->rank, battle->boss->lv);
        for (const auto& minion : battle->minions)
            if (minion) power += CalcBossTotalPower(minion->id, minion->rank, minion->lv);
        SetText(_bossTotalPowerLabel, std::to_string(power));
    } else {
        engine::log::Warning("boss confirmation: no boss battle for the saved zone and stage");
        // A dash, so that missing data is not mistaken for a power of 0.
        SetText(_bossTotalPowerLabel, "-");
    }

    SetText(_rewardCoinLabel, std::to_string(quest->coin));
    SetText(_rewardPlayerExpLabel, std::to_string(quest->playerExp));
    SetText(_rewardCharacterExpLabel, std::to_string(quest->characterExp));
    SetText(_rewardEquipExpLabel, std::to_string(quest->equipExp));
    if (CommonIcon* iconTemplate = _rewardIconTemplate.Get()) {
        // Once all quests are cleared the reward icons are left out, while the coin and experience
        // amounts above still show.
        if (!SaveData::QuestAllCleared()) {
            for (const RewardData& reward : quest->rewards) {
                if (reward.id == 0) continue;
                engine::Object* copy = engine::Instantiate(iconTemplate->GetObject(), ParentOf(iconTemplate->GetObject()));
                if (!copy) continue;
                copy->SetActive(true);
                if (CommonIcon* icon = copy->GetComponent<CommonIcon>()) icon->Init(reward.id);
            }
        }
        iconTemplate->GetObject().SetActive(false);
        Relayout(ParentOf(iconTemplate->GetObject()));
    }

    // Captured by value, because the click comes after the local quest has gone out of scope.
    const std::string zoneStage = std::to_string(quest->zone) + "-" + std::to_string(quest->stage);
    DialogWiring::OnFirstClick(_battleButton.Get(), _disposable, [this, zoneStage] {
        // A click that lands after the dialog began closing must not count as an attempt. Close
        // comes last because it starts the destruction of this dialog.
        if (IsClosing()) return;
        KPIEventSender::SendBossStartEvent(zoneStage);
        AchievementUtility::IncrementCount(AchievementType::BossBattle);
        Close();
    });
}

void BossConfirmDialog::ShowTeam() {
    if (BossConfirmTeamMemberCell* cellTemplate = _teamMemberTemplate.Get()) {
        engine::Object& t = cellTemplate->GetObject();
        auto add = [&](uint64_t id, int32_t rank, int32_t lv) {
            engine::Object* copy = engine::Instantiate(t, ParentOf(t));
            if (!copy) return;
            copy->SetActive(true);
            if (auto* cell = copy->GetComponent<BossConfirmTeamMemberCell>()) cell->Init(id, rank, lv);
        };
        constexpr uint64_t HeroId = 100001;
        auto heroes = MasterManager::Instance().HeroMaster();
        auto hero = heroes ? heroes->GetDataById(HeroId) : nullptr;
        // The hero comes first and gets a cell even when its master row is missing, then with rank
        // 0. The level comes from the save data.
        add(HeroId, hero ? hero->Rank() : 0, SaveData::Team::HeroLv());
        // Null and empty places are skipped, so the row has no blank cells; the others keep their
        // order in the list.
        for (const auto& entry : SaveData::Team::PlaceMinionList())
            if (entry && !entry->IsEmpty()) add(entry->id, entry->rank, entry->lv);
        t.SetActive(false);
        Relayout(ParentOf(t));
    }
    // Outside the template check, so the power shows even without cells. The local keeps the
    // status alive while the call uses its raw pointer.
    auto heroStatus = HeroStatus::Create();
    SetText(_teamTotalPowerLabel, std::to_string(Team::UITeamUtility::GetTotalTeamPower(heroStatus.get())));
}

}  // namespace Pellmora::World
