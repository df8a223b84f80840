#include "engine/input/Input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

constexpr int kButtons = 3;

struct InputState : Service {
    // What the front end has fed since the last snapshot.
    Vec2 feedPosition;
    bool feedHeld[kButtons] = {};
    bool feedPressed[kButtons] = {};   // went down at least once since the last snapshot
    bool feedReleased[kButtons] = {};  // went up at least once since the last snapshot
    std::vector<PointerChange> feedChanges;
    std::set<KeyCode> feedKeysHeld, feedKeysPressed, feedKeysReleased;

    // This frame.
    Vec2 position;
    bool held[kButtons] = {}, down[kButtons] = {}, up[kButtons] = {};
    std::vector<PointerChange> changes;
    std::set<KeyCode> keysHeld, keysDown, keysUp;

    int screenWidth = 540, screenHeight = 960;
    bool safeAreaSet = false;
    Rect safeArea;

    bool registered = false;

    void Snapshot() {
        position = feedPosition;
        for (int b = 0; b < kButtons; ++b) {
            down[b] = feedPressed[b];
            up[b] = feedReleased[b];
            // A press released again before the frame (a click quicker than a frame) still held
            // the pointer down for this frame: whatever waits for a touch sees it.
            held[b] = feedHeld[b] || feedPressed[b];
            feedPressed[b] = feedReleased[b] = false;
        }
        changes.swap(feedChanges);
        feedChanges.clear();
        keysDown.swap(feedKeysPressed);
        keysUp.swap(feedKeysReleased);
        feedKeysPressed.clear();
        feedKeysReleased.clear();
        keysHeld = feedKeysHeld;
    }
};

InputState& State() {
    Engine& e = Engine::Current();
    auto& s = e.GetService<InputState>();
    // The handler is added on first use and once per state. It captures the state by reference, so
    // the state must stay in place as long as the handler can run.
    if (!s.registered) {
        s.registered = true;
        // First of all input handlers: the UI's hit testing reads the snapshot.
        e.AddPhaseHandler(Phase::Input, [&s] { s.Snapshot(); }, -1000);
    }
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

}  // namespace

namespace Input {

Vec2 MousePosition() { return State().position; }
// The range check must come first, as it guards the array index; an unknown button reads as not
// pressed.
bool GetMouseButtonDown(int b) { return ValidButton(b) && State().down[b]; }
bool GetMouseButton(int b) { return ValidButton(b) && State().held[b]; }
bool GetMouseButtonUp(int b) { return ValidButton(b) && State().up[b]; }
bool GetKeyDown(KeyCode k) { return State().keysDown.count(k) > 0; }
bool GetKey(KeyCode k) { return State().keysHeld.count(k) > 0; }
bool GetKeyUp(KeyCode k) { return State().keysUp.count(k) > 0; }
const std::vector<PointerChange>& PointerChanges() { return State().changes; }

void FeedPointerMove(Vec2 p) {
    auto& s = State();
    s.feedPosition = p;
    s.feedChanges.push_back({PointerChange::Kind::Move, p});
}

void FeedPointerDown(Vec2 p, int button) {
    if (!ValidButton(button)) return;
    auto& s = State();
    s.feedPosition = p;
    // A repeated press moves the pointer but records no second Down.
    if (s.feedHeld[button]) return;
    s.feedHeld[button] = true;
    s.feedPressed[button] = true;
    if (button == 0) s.feedChanges.push_back({PointerChange::Kind::Down, p});
}

void FeedPointerUp(Vec2 p, int button) {
    if (!ValidButton(button)) return;
    auto& s = State();
    s.feedPosition = p;
    if (!s.feedHeld[button]) return;
    s.feedHeld[button] = false;
    s.feedReleased[button] = true;
    if (button == 0) s.feedChanges.push_back({PointerChange::Kind::Up, p});
}

void FeedKeyDown(KeyCode k) {
    auto& s = State();
    // insert reports whether the key was new, so key repeat while it is held does not count as
    // another press.
    if (s.feedKeysHeld.insert(k).second) s.feedKeysPressed.insert(k);
}

void FeedKeyUp(KeyCode k) {
    auto& s = State();
    if (s.feedKeysHeld.erase(k)) s.feedKeysReleased.insert(k);
}

void FeedReleaseAll() {
    auto& s = State();
    for (int b = 0; b < kButtons; ++b)
        if (s.feedHeld[b]) FeedPointerUp(s.feedPosition, b);
    // Iterates over a copy because FeedKeyUp erases from the held set.
    auto keys = s.feedKeysHeld;
    for (auto k : keys) FeedKeyUp(k);
}

}  // namespace Input

namespace Screen {
int Width() { return State().screenWidth; }
int Height() { return State().screenHeight; }
Rect SafeArea() {
    auto& s = State();
    // Until an area is set, the result follows the current size; afterwards SetSize no longer
    // affects it.
    if (s.safeAreaSet) return s.safeArea;
    return {0, 0, float(s.screenWidth), float(s.screenHeight)};
}
void SetSize(int w, int h) {
    auto& s = State();
    // At least one pixel each way, so zero or negative sizes are not stored.
    s.screenWidth = std::max(1, w);
    s.screenHeight = std::max(1, h);
}
void SetSafeArea(Rect area) {
    auto& s = State();
    s.safeArea = area;
    s.safeAreaSet = true;
}
}  // namespace Screen

}  // namespace engine
