#include "world/dialogs/SaveReadDialog.h"

#include <string>
#include <string_view>

#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "shell/MessageBanner.h"
#include "world/dialogs/DialogLook.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace {

using namespace DialogLook;

constexpr Vec2 PanelSize{480, 600};
constexpr float MessageSize = 19;
// About as many characters of the message's size as fit its box on one line.
constexpr size_t LineChars = 38;

// A word longer than a line (a file's path) in pieces of at most a line, each ending after a
// '/' where one falls in it.
std::string BreakWord(std::string_view word) {
    std::string out;
    while (word.size() > LineChars) {
        size_t cut = word.rfind('/', LineChars - 1);
        cut = cut == std::string_view::npos || cut == 0 ? LineChars : cut + 1;
        out.append(word.substr(0, cut)).append("\n");
        word.remove_prefix(cut);
    }
    return out.append(word);
}

// The text with its long words broken, since the text's wrapping breaks lines only at spaces.
std::string BreakLongWords(const std::string& text) {
    std::string out, word;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n') {
            out.append(BreakWord(word)).push_back(ch);
            word.clear();
        } else {
            word.push_back(ch);
        }
    }
    return out.append(BreakWord(word));
}

// The reminder banner over the dialog's canvas: shown, waited out, faded, gone.
Shop::Presentation::MessageBanner* ShowReminder(engine::Object& canvas, const std::string& text) {
    auto* banner = Node("SaveReadReminder", &canvas, {0, -230}, {460, 64});
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    Picture(banner, Plate(460, 64, 20, Color(0.08f, 0.1f, 0.2f, 0.9f), Color(0.04f, 0.05f, 0.12f, 0.9f), "SaveReadBanner"));
    engine::Text* label = Label(banner, "Text", text, 22, {0, 0}, {440, 56});
    auto* messageBanner = banner->AddComponent<Shop::Presentation::MessageBanner>();
    messageBanner->canvasGroup = group;
    messageBanner->text = label;
    messageBanner->destroyOnComplete = true;
    messageBanner->Show();
    return messageBanner;
}

}  // namespace

void SaveReadDialog::Start() {
    DialogBase::Start();
    DialogWiring::OnFirstClick(_quitButton.Get(), _disposable, [this] { Choose(false); });
    DialogWiring::OnFirstClose(*this, _goOnButton, _disposable, [this] { Choose(true); });
}

void SaveReadDialog::Choose(bool goOn) {
    if (chosen_) return;
    chosen_ = true;
    _onChoice.OnNext(goOn);
    _onChoice.OnCompleted();
    Close();
}

SaveReadDialog* BuildSaveReadDialog(engine::Object& canvas, const SaveReadNotice& notice) {
    auto* root = engine::Object::Create("SaveReadDialog", &canvas);
    auto* dialog = root->AddComponent<SaveReadDialog>();
    Frame f = Dialog(*root, dialog, SaveReadNotice::Title, PanelSize, false);
    engine::Text* message = Label(f.panel, "Message", BreakLongWords(notice.message), MessageSize, {0, 30},
                                  {PanelSize.x - 50, PanelSize.y - 220}, Ink);
    message->bold = false;
    dialog->_messageLabel = engine::Handle<engine::Text>(message);
    dialog->_goOnButton = engine::Handle<engine::Button>(
        TextButton(f.panel, "GoOnButton", SaveReadNotice::GoOnCaption, {100, -PanelSize.y / 2 + 70}, {180, 70}, Green1, Green2));
    dialog->_quitButton = engine::Handle<engine::Button>(
        TextButton(f.panel, "QuitButton", SaveReadNotice::QuitCaption, {-100, -PanelSize.y / 2 + 70}, {180, 70}, Grey1, Grey2));
    return dialog;
}

engine::task::Task<bool> AskAboutUnreadSave(engine::Object& canvas, SaveReadNotice notice,
                                            engine::task::CancellationToken token) {
    SaveReadDialog* dialog = BuildSaveReadDialog(canvas, notice);
    auto choice = engine::rx::FirstAsync(dialog->OnChoiceAsObservable(), token);
    const bool goOn = co_await choice;
    if (!goOn) co_return false;
    // A word on the way in, for as long as the banner shows.
    Shop::Presentation::MessageBanner* banner = ShowReminder(canvas, notice.reminder);
    auto shown = engine::task::Delay(banner->displayTimeForSecond, engine::task::DelayType::Realtime, token);
    co_await shown;
    co_return true;
}

}  // namespace Pellmora::World
