#pragma once
// The back key (Esc on the desktop, a phone's back button) as one UI event. A screen or dialog
// with a way back subscribes with the object that shows it (its owner) and, when the key stands
// for one of its controls, that control.
//
// Each press (read in Phase::Input, after the UI has handled the frame's touches) goes to one
// owner, the open one on top: among owners active in the hierarchy, one holding another open
// owner (a screen with a dialog in it) gives way to it; of the rest, the one with the graphic
// drawn highest wins, else the latest subscribed. Every subscription of that owner hears the
// press, as every listener of a click does, unless it was refused as a tap on its control would
// be: UI input off (an animation holds it), the control hidden, not interactable, or covered
// where a tap would land (a tutorial that lets one other button through). A refused press goes
// no further: what lies under the top owner is covered.
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Object;
}

namespace engine::ui {

// The presses meant for owner, each subscription in turn; with a control, only while a tap on
// it would count.
rx::Observable<rx::Unit> OnBackAsObservable(Object& owner, Handle<Selectable> control = {});

// True when a tap at the centre of the control would reach it and click it.
bool CanTap(const Selectable& control);

}  // namespace engine::ui
