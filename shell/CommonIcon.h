#pragma once
// Any minion, equipment item or player resource, with an optional level or amount label.
// Equipment shows a small badge of its slot in the frame of its rank.
#include <cstdint>
#include <vector>

#include "data/UserResourceType.h"
#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"
#include "shell/IconBase.h"

namespace Pellmora {

class CommonIcon : public engine::Clonable<CommonIcon, IconBase> {
public:
    CommonIcon() = default;
    CommonIcon(const CommonIcon& o);

    // Set in the template.
    ChildRef<engine::Image> _itemFrame;
    ChildRef<engine::Image> _itemImage;
    ChildRef<engine::Image> _minionImage;
    ChildRef<engine::Image> _equipImage;
    ChildRef<engine::Object> _equipMiniIcon;
    std::vector<ChildRef<engine::Image>> _equipMiniIconFrames;  // entry i: rank i + 1
    std::vector<ChildRef<engine::Image>> _equipMiniIconImages;  // entry i: slot i
    ChildRef<engine::Text> _lvLabel;
    ChildRef<engine::Text> _amountLabel;

    // Shows a minion, an equipment item or a resource by its master id; any other id (or an
    // id without a record) leaves the icon empty.
    void Init(uint64_t id);
    void Init(uint64_t id, int32_t rank, int32_t lv);
    void Init(uint64_t id, int64_t amount);
    void Init(UserResourceType type);
    void Init(UserResourceType type, int64_t amount);
    // Overloads for plain int amounts, so Init(id, 5) means an amount and not a rank.
    void Init(uint64_t id, int32_t amount) { Init(id, static_cast<int64_t>(amount)); }
    void Init(UserResourceType type, int32_t amount) { Init(type, static_cast<int64_t>(amount)); }

    void SetLv(int32_t lv);
    void SetAmount(int64_t amount);
    void SetFrame(int32_t rank) override;
    void HideAll() override;

protected:
    void RebindParts(engine::Object& root) override;

private:
    void InitMinion(uint64_t id);
    void InitEquip(uint64_t id);
    void InitResource(uint64_t id);
};

}  // namespace Pellmora
