#pragma once
// The dialog at start that tells the player the saved game could not be read (what happened,
// where the file is kept, what becomes of this session) and offers to go on or to quit. It has
// no background close: the player chooses. The back key goes on.
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/SaveReadNotice.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class SaveReadDialog : public engine::Clonable<SaveReadDialog, DialogBase> {
public:
    SaveReadDialog() = default;
    SaveReadDialog(const SaveReadDialog& o) : Clonable(o), _messageLabel(o._messageLabel), _goOnButton(o._goOnButton), _quitButton(o._quitButton) {}

    engine::Handle<engine::Text> _messageLabel;
    engine::Handle<engine::Button> _goOnButton, _quitButton;

    // The player's choice, once: true to go on, false to quit.
    engine::rx::Observable<bool> OnChoiceAsObservable() const { return _onChoice.AsObservable(); }

protected:
    void Start() override;

private:
    void Choose(bool goOn);
    engine::rx::Subject<bool> _onChoice;
    bool chosen_ = false;
};

// Builds the dialog under the canvas with the notice's text.
SaveReadDialog* BuildSaveReadDialog(engine::Object& canvas, const SaveReadNotice& notice);

// Shows the dialog and waits for the choice: true to go on (then the notice's reminder shows
// as a banner for a moment), false to quit.
engine::task::Task<bool> AskAboutUnreadSave(engine::Object& canvas, SaveReadNotice notice,
                                            engine::task::CancellationToken token);

}  // namespace Pellmora::World
