/*
 * Forwards battle values to the HUD's widgets and turns button clicks into streams the stage can
 * subscribe to. Widgets are reached through handles tested at each use, so an unassigned one is
 * skipped. Slot calls all go through one bounds-checked lookup. Nothing here changes the battle's
 * speed or pauses it; that is left to the subscribers.
 */
#include "boss/presentation/BossHUD.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/rx/FromEvent.h"

namespace Pellmora::Boss::Presentation {

std::string BossHUD::FormatTime(float seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    // Minutes and seconds, as a clock reads: 87.2 seconds left is "1:28", not "87:20". A second
    // begun still counts, so the clock shows 0:00 only when the time is up. The number is taken
    // as it reads (90 is 90, not the float just above it).
    const double shown = std::strtod(fmt::format("{}", seconds).c_str(), nullptr);
    const long long whole = static_cast<long long>(std::ceil(shown));
    // Two-digit padding keeps the seconds readable: 60.4 rounds up to 61, giving 1 and 1, shown as
    // "1:01".
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void BossHUD::Start() {
    if (engine::Button* on = speedX2On.Get()) {
        engine::rx::FromEvent(on->onClick)
            .Subscribe([this] {
                // The shown button names the current speed, so a click asks for the other one.
                // State and buttons switch before the event goes out, so subscribers already read
                // the new IsSpeedUp.
                SetSpeedUp(false);
                speedChangeClickSubject.OnNext(false);
            })
            .AddTo(disposables_);
    }
    if (engine::Button* off = speedX2Off.Get()) {
        engine::rx::FromEvent(off->onClick)
            .Subscribe([this] {
                SetSpeedUp(true);
                speedChangeClickSubject.OnNext(true);
            })
            .AddTo(disposables_);
    }
}

void BossHUD::SetTimeSec(float seconds) {
    if (engine::Text* t = timeText.Get()) t->text = FormatTime(seconds);
}

// Sends no event, so setting the speed from code cannot loop back through OnSpeedChangeClick.
void BossHUD::SetSpeedUp(bool on) {
    isSpeedUp = on;
    if (engine::Button* b = speedX2On.Get()) b->GetObject().SetActive(on);
    if (engine::Button* b = speedX2Off.Get()) b->GetObject().SetActive(!on);
}

engine::rx::Observable<engine::rx::Unit> BossHUD::OnPauseClick() const {
    engine::Button* b = pause.Get();
    // Without a button the stream stays silent, so callers can subscribe without a check.
    return b ? engine::rx::FromEvent(b->onClick) : engine::rx::Observable<engine::rx::Unit>::Never();
}

// Bounded by the list's real size, not SlotCount; a null result makes the slot setters do nothing.
CharacterView* BossHUD::Slot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(characterViews.size())) return nullptr;
    return characterViews[static_cast<size_t>(slot)].Get();
}

void BossHUD::SetVisible(int slot, bool shown) {
    if (CharacterView* v = Slot(slot)) v->GetObject().SetActive(shown);
}

void BossHUD::SetIcon(int slot, uint64_t id, int32_t rank) {
    if (CharacterView* v = Slot(slot)) v->SetIcon(id, rank);
}

void BossHUD::SetHp(int slot, float ratio) {
    CharacterView* v = Slot(slot);
    if (!v) return;
    v->SetHp(ratio);
    if (ratio <= 0) v->SetGrayOut();
}

void BossHUD::SetSp(int slot, float value) {
    if (CharacterView* v = Slot(slot)) v->SetSp(value);
}

void BossHUD::Show() { GetObject().SetActive(true); }
void BossHUD::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Boss::Presentation
