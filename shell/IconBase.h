#pragma once
// The shared base of the icon widgets: rank frames, the notice arrow, taps on the icon's own
// graphic, and the process-wide cache of icon sprites loaded from "Icon/" + name.
//
// Icons are copied from templates by the icon factories; the references to their parts are
// ChildRefs, so a copy points at its own frames, images and labels.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"
#include "shell/ChildRef.h"

namespace Pellmora {

// A stream of a signal's emissions (no value), for as long as the owner of the signal lives.
template <class... Args>
engine::rx::Observable<engine::rx::Unit> SignalAsObservable(engine::Signal<Args...>& signal, engine::Lifetime& owner) {
    auto alive = owner.AliveToken();
    engine::Signal<Args...>* s = &signal;
    return engine::rx::Observable<engine::rx::Unit>([s, alive](const engine::rx::Observer<engine::rx::Unit>& o) {
        auto a = alive.lock();
        if (!a || !*a) return engine::rx::Disposable();
        auto conn = std::make_shared<engine::Connection>(s->Connect([o](Args...) { o.OnNext(engine::rx::Unit{}); }));
        return engine::rx::Disposable([conn, alive] {
            if (auto still = alive.lock(); still && *still) conn->Disconnect();
        });
    });
}

class IconBase : public engine::Component {
public:
    // The distance between star centres, in star widths.
    static constexpr float StarSpacing = 0.8f;
    using SpriteCache = std::unordered_map<std::string, engine::SpriteRef>;

    // Set in the template: entry i is the frame of rank i + 1.
    std::vector<ChildRef<engine::Image>> _frames;
    ChildRef<engine::Object> _noticeArrow;
    // Set in the template: the rank stars drawn over the picture, one image each, laid out by
    // the icon as a centred row. The sprites under "Icon/" carry no stars, so a unit of any
    // rank shows its own.
    std::vector<ChildRef<engine::Image>> _rankStars;

    // The sprite cached under the name, else "Icon/" + name, cached from then on. A missing
    // sprite is cached as none too, so it is asked for once per process.
    static engine::SpriteRef LoadIconSprite(const std::string& iconFileName);
    static SpriteCache& LoadedSpriteDic();

    // Shows only the frame of this rank; 0 or a rank without a frame shows none.
    virtual void SetFrame(int32_t rank);
    // Everything hidden: no frame, no stars, no notice arrow (subclasses hide their own parts
    // too).
    virtual void HideAll();
    // Shows a centred row of rank stars; 0 or more stars than the template has shows none.
    void SetRankStars(int32_t rank);
    // How many rank stars are shown.
    int32_t RankStarCount();

    // The first frame that is shown; null when none is.
    engine::Image* FrameImage();
    void SetNoticeArrowActive(bool active);
    // Taps on the graphic of the icon's own object; a stream that never emits without one.
    engine::rx::Observable<engine::rx::Unit> OnClickAsObservable();

protected:
    IconBase() = default;
    IconBase(const IconBase& o);

    void Awake() override;
    // Points every part reference at this copy's own parts; runs once, before first use.
    void EnsureBound();
    virtual void RebindParts(engine::Object& root);

    engine::Handle<engine::Graphic> _tapTarget;

private:
    bool boundPending_ = false;
};

namespace IconParts {
// Shows or hides the object of a part; nothing for a part that is not set.
void SetShown(engine::Component* part, bool shown);
void SetShown(engine::Object* part, bool shown);
bool IsShown(const engine::Component* part);
}  // namespace IconParts

}  // namespace Pellmora
