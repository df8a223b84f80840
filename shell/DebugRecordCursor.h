#pragma once
// A developer's pointer marker for screen recordings: a UI image that follows the mouse and
// tilts while the left button is held.
#include "engine/core/Component.h"

class DebugRecordCursor : public engine::Clonable<DebugRecordCursor> {
protected:
    void Update() override;
};
