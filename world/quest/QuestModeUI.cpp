/*
 * Fills the quest HUD by pushing plain values into whichever widgets are wired up; a handle that
 * resolves to null is skipped, so a partial HUD still works.
 */
#include "world/quest/QuestModeUI.h"

#include <fmt/format.h>

#include "art/QuestArt.h"
#include "progression/StaminaUtility.h"

namespace Pellmora::World {

void QuestModeUI::Init(int32_t zone, int32_t stage) {
    if (engine::Text* t = _zoneText.Get()) t->text = fmt::format("ZONE {}-{}  {}", zone, stage, art::quest::ZoneName(zone));
    // Puts the buttons and hint in the tap state, whatever an earlier auto action left showing.
    ShowAutoAction(false);
    RefreshStamina();
}

void QuestModeUI::ShowAutoAction(bool on) {
    if (engine::Button* b = _actionButton.Get()) b->GetObject().SetActive(!on);
    if (engine::Button* b = _stopButton.Get()) b->GetObject().SetActive(on);
    if (engine::Text* t = _hintText.Get()) t->text = on ? "Auto: the party goes on while stamina lasts" : "Tap: one step  Hold: auto";
}

// Without a banner the message is dropped silently.
void QuestModeUI::ShowMessage(const std::string& message) {
    Shop::Presentation::MessageBanner* banner = _banner.Get();
    if (!banner) return;
    banner->SetText(message);
    banner->Show();
}

void QuestModeUI::RefreshStamina() {
    const int32_t stamina = StaminaUtility::Stamina();
    if (engine::Text* t = _staminaText.Get()) t->text = fmt::format("{}/{}", stamina, StaminaUtility::StaminaMax);
    if (engine::Text* t = _staminaTimerText.Get()) {
        // The count and its timer from one reading: they never disagree ("29/30" with "Full").
        if (stamina >= StaminaUtility::StaminaMax) {
            t->text = "Full";
        } else {
            const auto left = StaminaUtility::NextRecoveryTime();
            // Rounds a started second up, so 571.2 s left gives 572 and shows 09:32, and 00:00
            // does not appear while a millisecond or more remains.
            const int64_t seconds = static_cast<int64_t>(left.TotalSeconds() + 0.999);
            t->text = fmt::format("+1 in {:02d}:{:02d}", seconds / 60, seconds % 60);
        }
    }
}

// Polled each frame, so spending or recovering stamina needs no call here.
void QuestModeUI::Update() { RefreshStamina(); }

}  // namespace Pellmora::World
