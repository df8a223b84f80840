/*
 * Plays the game in-process through fed pointer and key input, one harness step at a time. A tap
 * goes from a name to an active object, to the screen centre of that object after a layout update,
 * to a check of what a touch there would press, and only then to pointer events. Calls that return
 * false mostly leave the reason in problem_, which is not cleared on success. The harness owns the
 * engine, while the game's facades are process-wide, so both are reset together. Boot must run
 * before there is a scene to search.
 */
#include "GameDriver.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/scenes/GameScenes.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "shell/AdManager.h"
#include "shell/Fade.h"
#include "shell/GameGeneralSettings.h"
#include "shell/SceneManager.h"
#include "shell/TeamUIFirstMode.h"
#include "pullsword/PullSwordUtility.h"

namespace e2e {

namespace {

// Every process-wide facade the game keeps between scenes, back to a fresh process's state.
void ResetGameStatics() {
    // Called before a harness is made, after one is destroyed and between the two lives of a
    // relaunch, so one run's state does not reach the next in the same process.
    Pellmora::SaveData::ResetForTests();
    Pellmora::SceneManager::ResetForTests();
    Pellmora::AdManager::ResetForTests();
    Pellmora::Team::TeamSceneLaunchValues::ResetForTests();
    Pellmora::PullSword::PullSwordUtility::ResetForTests();
    ::Fade::ResetForTests();
    Pellmora::MasterResources::SetTextSource(nullptr);
    Pellmora::MasterManager::Instance().Clear();
    // The time scale outlives a scene, so a run that ended sped up would otherwise start the next
    // one at that speed.
    GameGeneralSettings::SetTimeScale(1);
}

// Without a slash only the object's own name counts, wherever it sits. With one, each part must
// match the next parent up without gaps: for "Dialog/ButtonOk" the first pass compares "ButtonOk"
// and leaves "Dialog" for the direct parent. The path need not begin at a root.
bool Matches(const engine::Object& o, std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) return o.Name() == nameOrPath;
    // A path matches from the object upwards: "Dialog/ButtonOk" is a ButtonOk under a Dialog.
    const engine::Object* at = &o;
    std::string_view rest = nameOrPath;
    while (!rest.empty()) {
        size_t slash = rest.rfind('/');
        std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
        // Running out of parents while parts of the path remain is a mismatch.
        if (!at || at->Name() != last) return false;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
        at = at->Parent();
    }
    return true;
}

// The object counts as its own ancestor, and a null object has none.
bool IsSelfOrAncestor(const engine::Object* maybeAncestor, const engine::Object* o) {
    for (; o; o = o->Parent())
        if (o == maybeAncestor) return true;
    return false;
}

// A finger touches the screen only: a control slid out past its edge is not there to tap.
bool OnScreen(engine::Vec2 p) {
    // The far edges are exclusive: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
    return p.x >= 0 && p.y >= 0 && p.x < engine::Screen::Width() && p.y < engine::Screen::Height();
}

// Why a touch at a point does not reach a control: input off, off the screen, or what it reaches.
std::string MissedBy(engine::Vec2 at) {
    if (!engine::ui::InputEnabled()) return " (UI input is off)";
    if (!OnScreen(at)) return fmt::format(" (the point {:.0f},{:.0f} lies off the screen)", at.x, at.y);
    return "";
}

}  // namespace

// The statics are reset first, so the harness starts without anything an earlier driver in this
// process left in them.
GameDriver::GameDriver(uint64_t seed, float frameDt) : dt_(frameDt) {
    ResetGameStatics();
    harness_ = std::make_unique<test::Harness>(seed);
}

GameDriver::~GameDriver() { Shutdown(); }

// The front end goes before the engine it draws, and the statics last. The null checks let a
// second call pass, as happens when the destructor follows an explicit Shutdown. Stepping or
// searching afterwards is not allowed, because harness_ is null.
void GameDriver::Shutdown() {
    if (frontEnd_) frontEnd_->Shutdown();
    frontEnd_.reset();
    harness_.reset();
    ResetGameStatics();
}

// The order matters: scenes are registered before one is loaded by name, and the startup hooks are
// installed before either phase runs around that load.
void GameDriver::Boot(const std::string& firstScene) {
    app::RegisterGameScenes(Engine());
    app::InstallStartupHooks();
    engine::Application::RunStartupHooks(engine::StartupPhase::BeforeFirstScene);
    Engine().LoadSceneImmediate(firstScene);
    engine::Application::RunStartupHooks(engine::StartupPhase::AfterFirstScene);
    booted_ = true;
}

void GameDriver::Relaunch(const std::string& firstScene) {
    // Quit handlers run first, while the game's state and the engine still exist for them to use.
    // A driver that was never booted has nothing to quit.
    if (booted_) engine::Application::RunQuit();
    if (frontEnd_) frontEnd_->Shutdown();
    // A front end made by SetScreen goes too, so its size has to be set again after a relaunch.
    frontEnd_.reset();
    // The save stays in the harness's store; everything held in memory goes, as with a new process.
    ResetGameStatics();
    harness_->Restart();
    Boot(firstScene);
}

void GameDriver::Step(int frames) { harness_->Step(frames, dt_); }

void GameDriver::RunSeconds(double seconds) { harness_->RunSeconds(seconds, dt_); }

bool GameDriver::RunUntil(const std::function<bool()>& cond, double maxSeconds) {
    // Rounded to the nearest frame: 1 second at a step of 0.05f divides to just under 20, which
    // plain truncation would turn into 19.
    int frames = static_cast<int>(maxSeconds / dt_ + 0.5);
    return harness_->RunUntil(cond, frames, dt_);
}

std::string GameDriver::ActiveSceneName() const {
    engine::Scene* s = harness_->Engine().ActiveScene();
    return s ? s->Name() : std::string{};
}

// True for a loaded scene even when another one is active, unlike WaitForScene.
bool GameDriver::IsSceneLoaded(const std::string& name) const {
    return harness_->Engine().GetSceneByName(name) != nullptr;
}

bool GameDriver::WaitForScene(const std::string& name, double maxSeconds) {
    bool ok = RunUntil([&] { return ActiveSceneName() == name; }, maxSeconds);
    if (!ok) problem_ = "scene " + name + " did not become active; active: " + ActiveSceneName();
    return ok;
}

// Searches breadth first, so within a scene the match nearest the roots wins. The scene list is
// walked from its end, where the persistent scene was appended, so an object there hides one of
// the same name in an ordinary scene. Look objects up again after stepping, since a frame may
// destroy them.
engine::Object* GameDriver::Find(std::string_view nameOrPath) const {
    auto found = std::vector<engine::Object*>{};
    auto& eng = harness_->Engine();
    std::vector<engine::Scene*> scenes = eng.LoadedScenes();
    scenes.push_back(&eng.PersistentScene());
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        std::deque<engine::Object*> queue;
        for (engine::Object* root : (*it)->RootObjects()) queue.push_back(root);
        while (!queue.empty()) {
            engine::Object* o = queue.front();
            queue.pop_front();
            // An inactive object is dropped with its whole subtree, as its children cannot be
            // active in the hierarchy either.
            if (!o->ActiveInHierarchy()) continue;
            if (Matches(*o, nameOrPath)) return o;
            for (engine::Object* c : o->Children()) queue.push_back(c);
        }
    }
    return nullptr;
}

// Walks the scenes forwards with the persistent one last, so the first entry need not be the
// object Find returns. Children of a match are searched too, so nested matches are all listed.
std::vector<engine::Object*> GameDriver::FindAll(std::string_view name) const {
    std::vector<engine::Object*> out;
    auto& eng = harness_->Engine();
    std::vector<engine::Scene*> scenes = eng.LoadedScenes();
    scenes.push_back(&eng.PersistentScene());
    for (engine::Scene* s : scenes) {
        std::deque<engine::Object*> queue;
        for (engine::Object* root : s->RootObjects()) queue.push_back(root);
        while (!queue.empty()) {
            engine::Object* o = queue.front();
            queue.pop_front();
            if (!o->ActiveInHierarchy()) continue;
            if (Matches(*o, name)) out.push_back(o);
            for (engine::Object* c : o->Children()) queue.push_back(c);
        }
    }
    return out;
}

// The object's own text is preferred to a descendant's, so a button can be asked for its label. An
// empty result may mean no object, no text component or an empty text.
std::string GameDriver::TextOf(std::string_view nameOrPath) const {
    engine::Object* o = Find(nameOrPath);
    if (!o) return {};
    auto* text = o->GetComponent<engine::Text>();
    if (!text) text = o->GetComponentInChildren<engine::Text>();
    return text ? text->PlainText() : std::string{};
}

std::string GameDriver::VisibleTexts() const {
    std::string out;
    for (const engine::UIDrawItem& item : engine::ui::CollectDrawList()) {
        // A text faded out (alpha 0, as a layer stepped aside) is not seen.
        if (item.kind != engine::UIDrawItem::Kind::Text || item.color.a <= 0) continue;
        auto* text = dynamic_cast<const engine::Text*>(item.graphic);
        if (!text || text->PlainText().empty()) continue;
        if (!out.empty()) out += " | ";
        out += text->PlainText();
    }
    return out;
}

// Decides whether a press at the point would count as one on the control. The match works both
// ways: the target may lie inside the control, or the control may be a label inside the button
// that takes the press. A sibling lying on top is neither, so it blocks.
bool GameDriver::Reaches(const engine::Object& control, engine::Vec2 at) const {
    if (!OnScreen(at)) return false;
    engine::Object* target = engine::ui::PressTargetAt(at);
    if (!target) {
        // A graphic with no handler (a plain image the control is made of) still counts when it
        // is the control or inside it.
        engine::Graphic* hit = engine::ui::HitTest(at);
        return hit && IsSelfOrAncestor(&control, &hit->GetObject());
    }
    if (!IsSelfOrAncestor(&control, target) && !IsSelfOrAncestor(target, &control)) return false;
    // Interactability is asked of the object that takes the press, which may not be the control
    // that was named.
    if (auto* sel = target->GetComponent<engine::Selectable>()) return sel->IsInteractable();
    return true;
}

bool GameDriver::IsTappable(std::string_view nameOrPath) const {
    engine::Object* o = Find(nameOrPath);
    if (!o || !engine::ui::InputEnabled()) return false;
    // Positions may be stale after the last change to the tree, so layout is brought up to date
    // before the centre is read.
    engine::ui::UpdateLayout();
    return Reaches(*o, engine::ui::ScreenCenterOf(*o));
}

bool GameDriver::Tap(std::string_view nameOrPath) {
    engine::Object* o = Find(nameOrPath);
    if (!o) {
        problem_ = "no active control named " + std::string(nameOrPath) + " on screen; texts: " + VisibleTexts();
        return false;
    }
    return TapObject(*o);
}

bool GameDriver::TapObject(const engine::Object& control) {
    engine::ui::UpdateLayout();
    engine::Vec2 at = engine::ui::ScreenCenterOf(control);
    if (!engine::ui::InputEnabled() || !Reaches(control, at)) {
        // Looked up again only to name the obstacle; off the screen, it is reported as nothing.
        engine::Object* other = engine::ui::PressTargetAt(at);
        problem_ = "a touch on " + control.Path() + " would reach " + (other && OnScreen(at) ? other->Name() : "nothing") +
                   MissedBy(at);
        return false;
    }
    TapAt(at);
    return true;
}

// Touches the centre of one object but requires the press to reach another, for a control that is
// larger than, or lies over, the place meant.
bool GameDriver::TapAtPlaceOf(std::string_view control, std::string_view place) {
    engine::Object* c = Find(control);
    engine::Object* p = Find(place);
    if (!c || !p) {
        problem_ = "no active " + std::string(c ? place : control) + " on screen; texts: " + VisibleTexts();
        return false;
    }
    engine::ui::UpdateLayout();
    const engine::Vec2 at = engine::ui::ScreenCenterOf(*p);
    if (!engine::ui::InputEnabled() || !Reaches(*c, at)) {
        engine::Object* other = engine::ui::PressTargetAt(at);
        problem_ = "a touch on " + p->Path() + " would reach " + (other && OnScreen(at) ? other->Name() : "nothing") + ", not " +
                   c->Name() + MissedBy(at);
        return false;
    }
    TapAt(at);
    return true;
}

bool GameDriver::TapWhenReady(std::string_view nameOrPath, double maxSeconds) {
    if (!RunUntil([&] { return IsTappable(nameOrPath); }, maxSeconds)) {
        Tap(nameOrPath);  // for its problem text
        if (problem_.empty()) problem_ = std::string(nameOrPath) + " never became tappable";
        return false;
    }
    return Tap(nameOrPath);
}

// The point is fixed at the press and does not follow a control that moves. The pointer stays down
// for the press frame plus the given seconds.
bool GameDriver::Hold(std::string_view nameOrPath, double seconds) {
    engine::Object* o = Find(nameOrPath);
    if (!o) {
        problem_ = "no active control named " + std::string(nameOrPath);
        return false;
    }
    engine::ui::UpdateLayout();
    engine::Vec2 at = engine::ui::ScreenCenterOf(*o);
    if (!Reaches(*o, at)) {
        problem_ = "a touch on " + std::string(nameOrPath) + " would reach something else" + MissedBy(at);
        return false;
    }
    PressAt(at);
    RunSeconds(seconds);
    ReleaseAt(at);
    return true;
}

// Success means the control's centre is in the view, not that all of it shows. A control outside
// any scroll list counts as in view already.
bool GameDriver::ScrollIntoView(const engine::Object& control) {
    auto* scroll = control.GetComponentInParent<engine::ScrollRect>();
    if (!scroll) return true;
    const engine::RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetObject().GetComponent<engine::RectTransform>();
    if (!view) return true;
    for (int attempt = 0; attempt < 40; ++attempt) {
        engine::ui::UpdateLayout();
        const engine::Rect r = view->WorldRect();
        const engine::Vec2 at = engine::ui::ScreenCenterOf(control);
        if (r.Contains(at)) return true;
        // Towards the middle of the view, at most most of a view's length per drag, so that
        // both ends of the drag stay inside the list.
        const engine::Vec2 middle = r.Center();
        // With a view from y 200 to 800 and a cell at -400, the wanted move of 900 is cut to 420
        // and the drag runs from 290 to 710. If the list follows, the cell is at 20, and a second
        // drag brings it to 440, inside the view.
        engine::Vec2 move{scroll->horizontal ? middle.x - at.x : 0.f, scroll->vertical ? middle.y - at.y : 0.f};
        move.x = std::clamp(move.x, -0.7f * r.width, 0.7f * r.width);
        move.y = std::clamp(move.y, -0.7f * r.height, 0.7f * r.height);
        Drag(middle - move * 0.5f, middle + move * 0.5f);
        engine::ui::UpdateLayout();
        // Less than half a pixel of movement means the list is at its end or does not scroll, so
        // further attempts would change nothing.
        if ((engine::ui::ScreenCenterOf(control) - at).Length() < 0.5f) {
            problem_ = "dragging its list does not bring " + control.Path() + " into view";
            return false;
        }
    }
    problem_ = control.Path() + " stays out of its list's view";
    return false;
}

bool GameDriver::TapListCell(const engine::Object& cell) { return ScrollIntoView(cell) && TapObject(cell); }

// Takes frames + 2 steps, counting the press and the release. The last move lands exactly on the
// end point: over 4 frames, 0 to 100 goes through 25, 50, 75 and 100.
void GameDriver::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    PressAt(from);
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::Input::FeedPointerMove(from + (to - from) * t);
        Step();
    }
    ReleaseAt(to);
}

// Spends two frames, so the game sees the pointer down in one and up in the next; QuickTapAt feeds
// both within a single frame.
void GameDriver::TapAt(engine::Vec2 screen) {
    PressAt(screen);
    ReleaseAt(screen);
}

void GameDriver::QuickTapAt(engine::Vec2 screen) {
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    engine::Input::FeedPointerUp(screen);
    Step();
}

void GameDriver::PressAt(engine::Vec2 screen) {
    // The move comes first so that the press happens at the new point and not where the pointer
    // was last.
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    Step();
}

void GameDriver::ReleaseAt(engine::Vec2 screen) {
    engine::Input::FeedPointerUp(screen);
    Step();
}

// Uses the given camera, else the main one, else the first that does not render to a texture, as a
// texture's camera does not map to screen points. A point off the screen still fills in the
// result, though the call returns false.
bool GameDriver::WorldToScreen(engine::Vec3 world, engine::Vec2& screen, const engine::Camera* camera) const {
    if (!camera) camera = engine::Camera::Main();
    if (!camera) {
        for (engine::Camera* c : engine::Camera::AllCameras())
            if (!c->targetTexture) {
                camera = c;
                break;
            }
    }
    if (!camera) return false;
    engine::Vec3 p = camera->WorldToScreenPoint(world);
    // A point at or behind the camera's plane can still project to plausible x and y, so depth is
    // tested before they are used.
    if (p.z <= 0) return false;
    screen = {p.x, p.y};
    return OnScreen(screen);
}

bool GameDriver::TapWorld(engine::Vec3 world, const engine::Camera* camera) {
    engine::Vec2 at;
    if (!WorldToScreen(world, at, camera)) {
        problem_ = "the world point is not on screen";
        return false;
    }
    // UI takes the touch before the world does. A graphic without a handler blocks it too, and
    // then there is no press target to name.
    if (engine::ui::IsPointerOverUI(at)) {
        engine::Object* over = engine::ui::PressTargetAt(at);
        problem_ = "the world point lies under the UI (" + (over ? over->Name() : std::string("a graphic")) + ")";
        return false;
    }
    TapAt(at);
    return true;
}

void GameDriver::PressKey(engine::KeyCode key) { harness_->PressKey(key, dt_); }

bool GameDriver::Screenshot(const std::string& path) {
    // The front end is made at the first screenshot and kept for later ones, so runs that take
    // none never start it.
    if (!frontEnd_) {
        frontEnd_ = std::make_unique<platform::SdlFrontEnd>();
        if (!frontEnd_->Init(true)) {
            problem_ = "the headless front end did not start";
            // Dropped so that a later call tries again instead of drawing with one that failed to
            // start.
            frontEnd_.reset();
            return false;
        }
    }
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    frontEnd_->Draw();
    return frontEnd_->SaveScreenshot(path);
}

bool GameDriver::SetScreen(int width, int height, engine::Rect safeArea) {
    // The old front end is shut down before its replacement starts, so two never run at once.
    if (frontEnd_) frontEnd_->Shutdown();
    frontEnd_ = std::make_unique<platform::SdlFrontEnd>();
    if (!frontEnd_->Init(true, width, height)) {
        problem_ = "the headless front end did not start at " + std::to_string(width) + " x " + std::to_string(height);
        frontEnd_.reset();
        return false;
    }
    // An area with no width or no height stands for the whole screen: at 1080 x 1920 it becomes 0,
    // 0, 1080, 1920.
    if (safeArea.width <= 0 || safeArea.height <= 0) safeArea = {0, 0, float(width), float(height)};
    engine::Screen::SetSafeArea(safeArea);
    return true;
}

}  // namespace e2e
