/*
 * Fills one icon template for minions, equipment and resources. Init hides what an earlier use
 * left, picks a loader by the id's type, and the loader reads the master record and shows frame
 * and sprite. The longer overloads run that first and then lay a rank, level or amount over its
 * result. Copies record the paths of their parts so that RebindParts can point them into their own
 * tree.
 */
#include "shell/CommonIcon.h"

#include <string>

#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace Pellmora {

CommonIcon::CommonIcon(const CommonIcon& o)
    : Clonable(o),
      _itemFrame(o._itemFrame),
      _itemImage(o._itemImage),
      _minionImage(o._minionImage),
      _equipImage(o._equipImage),
      _equipMiniIcon(o._equipMiniIcon),
      _equipMiniIconFrames(o._equipMiniIconFrames),
      _equipMiniIconImages(o._equipMiniIconImages),
      _lvLabel(o._lvLabel),
      _amountLabel(o._amountLabel) {
    // The copied references still point into the original here, so its root is the one the paths
    // are taken from.
    const engine::Object& root = o.GetObject();
    _itemFrame.Capture(root);
    _itemImage.Capture(root);
    _minionImage.Capture(root);
    _equipImage.Capture(root);
    _equipMiniIcon.Capture(root);
    // The badge lists are captured entry by entry; their order must stay, since the index stands
    // for the rank or slot.
    for (auto& f : _equipMiniIconFrames) f.Capture(root);
    for (auto& i : _equipMiniIconImages) i.Capture(root);
    _lvLabel.Capture(root);
    _amountLabel.Capture(root);
}

void CommonIcon::RebindParts(engine::Object& root) {
    IconBase::RebindParts(root);
    _itemFrame.Rebind(root);
    _itemImage.Rebind(root);
    _minionImage.Rebind(root);
    _equipImage.Rebind(root);
    _equipMiniIcon.Rebind(root);
    for (auto& f : _equipMiniIconFrames) f.Rebind(root);
    for (auto& i : _equipMiniIconImages) i.Rebind(root);
    _lvLabel.Rebind(root);
    _amountLabel.Rebind(root);
}

namespace {
void ShowSprite(engine::Image* image, uint64_t id) {
    // A template may leave an image unset; the sprite is then not loaded at all.
    if (!image) return;
    image->SetSprite(IconBase::LoadIconSprite(std::to_string(id)));
    IconParts::SetShown(image, true);
}
}  // namespace

void CommonIcon::Init(uint64_t id) {
    HideAll();
    switch (OffsetID::GetType(id)) {
        case IdType::Minion: InitMinion(id); break;
        case IdType::Equip: InitEquip(id); break;
        case IdType::UserResource: InitResource(id); break;
        default:
            engine::log::Error(engine::format::Format("{0}#Init() Not supported id -> {1}", std::string("CommonIcon"), id));
            break;
    }
}

void CommonIcon::InitMinion(uint64_t id) {
    auto master = MasterManager::Instance().MinionMaster();
    auto data = master ? master->GetDataById(id) : nullptr;
    if (!data) return;
    // SetFrame also picks a badge frame, but _equipMiniIcon stays hidden for a minion because only
    // InitEquip shows it.
    SetFrame(data->Rank());
    SetRankStars(data->Rank());
    ShowSprite(_minionImage.Get(), data->id);
}

void CommonIcon::InitEquip(uint64_t id) {
    auto master = MasterManager::Instance().EquipMaster();
    auto data = master ? master->GetDataById(id) : nullptr;
    if (!data) return;
    SetFrame(data->Rank());
    SetRankStars(data->Rank());
    ShowSprite(_equipImage.Get(), data->id);
    IconParts::SetShown(_equipMiniIcon.Get(), true);
    const int64_t slot = static_cast<int64_t>(data->Slot());
    // Shows the one slot picture whose index equals the slot: slot 2 shows entry 2 and hides the
    // rest. A slot beyond the list hides them all.
    for (size_t i = 0; i < _equipMiniIconImages.size(); ++i)
        IconParts::SetShown(_equipMiniIconImages[i].Get(), static_cast<int64_t>(i) == slot);
}

void CommonIcon::InitResource(uint64_t id) {
    auto master = MasterManager::Instance().ResourceMaster();
    if (!master) return;
    std::shared_ptr<ResourceMaster::ResourceData> row;
    // A linear search that skips null rows and stops at the first match.
    for (const auto& r : master->ResourceList())
        if (r && r->id == id) {
            row = r;
            break;
        }
    if (!row) return;
    // Rank 0 matches no badge frame, as SetFrame looks for index -1; the item frame is shown in
    // its place.
    SetFrame(0);
    IconParts::SetShown(_itemFrame.Get(), true);
    ShowSprite(_itemImage.Get(), row->id);
}

void CommonIcon::Init(uint64_t id, int32_t rank, int32_t lv) {
    Init(id);
    // Comes after Init so that the given rank replaces the record's: with rank 4 passed for a rank
    // 2 record, badge frame 3 ends up shown, not 1.
    SetFrame(rank);
    SetRankStars(rank);
    SetLv(lv);
}

void CommonIcon::Init(uint64_t id, int64_t amount) {
    Init(id);
    SetAmount(amount);
}

void CommonIcon::Init(UserResourceType type) { Init(UserResourceTypeExtensions::GetId(type)); }

void CommonIcon::Init(UserResourceType type, int64_t amount) {
    Init(UserResourceTypeExtensions::GetId(type), amount);
}

void CommonIcon::SetLv(int32_t lv) {
    // Binding comes before the label is read, since an unbound copy's reference would still lead
    // to the original's label.
    EnsureBound();
    if (auto* label = _lvLabel.Get()) {
        label->SetText(engine::format::Format("Lv.{0}", lv));
        IconParts::SetShown(label, true);
    }
}

void CommonIcon::SetAmount(int64_t amount) {
    EnsureBound();
    if (auto* label = _amountLabel.Get()) {
        label->SetText(engine::format::Format("x{0}", amount));
        IconParts::SetShown(label, true);
    }
}

void CommonIcon::SetFrame(int32_t rank) {
    IconBase::SetFrame(rank);
    // The subtraction is done in 64 bits, so the lowest 32-bit rank cannot overflow.
    for (size_t i = 0; i < _equipMiniIconFrames.size(); ++i)
        IconParts::SetShown(_equipMiniIconFrames[i].Get(), static_cast<int64_t>(i) == static_cast<int64_t>(rank) - 1);
}

void CommonIcon::HideAll() {
    IconBase::HideAll();
    IconParts::SetShown(_itemFrame.Get(), false);
    IconParts::SetShown(_itemImage.Get(), false);
    IconParts::SetShown(_minionImage.Get(), false);
    IconParts::SetShown(_equipImage.Get(), false);
    // The badge's list entries keep their state here; SetFrame and InitEquip choose them anew.
    IconParts::SetShown(_equipMiniIcon.Get(), false);
    IconParts::SetShown(_lvLabel.Get(), false);
    IconParts::SetShown(_amountLabel.Get(), false);
}

}  // namespace Pellmora
