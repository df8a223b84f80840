/*
 * Moves a marker to the mouse each frame and turns it 30 degrees while the left button is held.
 */
#include "shell/DebugRecordCursor.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/ui/RectTransform.h"

void DebugRecordCursor::Update() {
    auto* rect = GetObject().GetOrAddComponent<engine::RectTransform>();
    const engine::Vec2 mouse = engine::Input::MousePosition();
    // The offsets put the marker's tip on the pointer.
    const int halfWidth = engine::Screen::Width() / 2;
    const int halfHeight = engine::Screen::Height() / 2;
    // Shifts from a corner origin to the screen's centre and adds the tip's offset: on a 1920 by
    // 1080 screen, a mouse at (960, 540) gives (78, -82).
    rect->SetAnchoredPosition({mouse.x - static_cast<float>(halfWidth - 78), mouse.y - static_cast<float>(halfHeight + 82)});
    GetTransform().SetLocalRotation(engine::Input::GetMouseButton(0) ? engine::Quat::AngleAxis(30, {0, 0, 1})
                                                                     : engine::Quat::Identity());
}
