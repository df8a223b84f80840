/*
 * Converts the safe area from pixels to screen fractions and sets them as the panel's anchors,
 * checking again on each update.
 */
#include "shell/SafeAreaFitter.h"

#include "engine/input/Input.h"

void SafeAreaFitter::Apply() {
    engine::RectTransform* content = safeAreaContent.Get();
    if (!content) return;
    const engine::Rect area = engine::Screen::SafeArea();
    if (area == lastSafeArea) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Leaves lastSafeArea untouched, so a later call tries again once the screen has a size.
    if (w <= 0 || h <= 0) return;
    content->SetAnchorMin({area.x / w, area.y / h});
    content->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
    lastSafeArea = area;
}
