/*
 * Keeps the application's settings, start-up hooks, events and pause and quit flags in one shared
 * state that the functions here read and change. Quit only sets a flag; RunQuit is what emits the
 * quit event.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/log/Log.h"

namespace engine::Application {
namespace {

struct Hook {
    StartupPhase phase;
    std::string name;
    std::function<void()> fn;
    int order;
    bool ran = false;
};

struct State {
    AppSettings settings;
    std::vector<Hook> hooks;
    Event<bool> pause;
    Event<bool> focus;
    Event<> quit;
    bool paused = false;
    bool quitRequested = false;
    bool quitRan = false;
    IUrlOpener* opener = nullptr;
};

// Built on first use, so hooks can be added from static initialisers whatever order those run in.
State& S() {
    static State s;
    return s;
}

}  // namespace

AppSettings& Settings() { return S().settings; }

void AddStartupHook(StartupPhase phase, std::string name, std::function<void()> hook, int order) {
    S().hooks.push_back({phase, std::move(name), std::move(hook), order});
}

void RunStartupHooks(StartupPhase phase) {
    std::vector<Hook*> due;
    for (auto& h : S().hooks)
        if (h.phase == phase && !h.ran) due.push_back(&h);
    // A stable sort keeps hooks of equal order as added: orders 5, 0, 0 run second, third, first.
    std::stable_sort(due.begin(), due.end(), [](Hook* a, Hook* b) { return a->order < b->order; });
    // The functions are copied out before any runs, because a hook may add or clear hooks and so
    // invalidate the pointers in due. A hook added meanwhile waits for the next call.
    std::vector<std::pair<std::string, std::function<void()>>> run;
    for (Hook* h : due) {
        // Marked before it runs, so a hook that fails is not tried again.
        h->ran = true;
        run.emplace_back(h->name, h->fn);
    }
    for (auto& [name, fn] : run) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::Error("Start-up hook " + name + " failed: " + e.what());
        }
    }
}

void ClearStartupHooks() { S().hooks.clear(); }

Event<bool>& OnPause() { return S().pause; }
Event<bool>& OnFocus() { return S().focus; }
Event<>& OnQuit() { return S().quit; }
bool IsPaused() { return S().paused; }

void SetPaused(bool paused) {
    if (S().paused == paused) return;
    // Stored before the event, so handlers that ask IsPaused see the new value.
    S().paused = paused;
    S().pause.Emit(paused);
}

void Quit() { S().quitRequested = true; }
bool QuitRequested() { return S().quitRequested; }

void RunQuit() {
    if (S().quitRan) return;
    // Set first, so a handler that calls RunQuit does not emit the event again.
    S().quitRan = true;
    S().quit.Emit();
}

// The pointer is not owned: the opener must outlive its use here or be replaced with null, after
// which links are only logged.
void SetUrlOpener(IUrlOpener* opener) { S().opener = opener; }

void OpenURL(const std::string& url) {
    if (S().opener) S().opener->Open(url);
    else log::Info("Open URL: " + url);
}

void Reset() {
    State& s = S();
    s.settings = AppSettings{};
    s.hooks.clear();
    s.pause.Clear();
    s.focus.Clear();
    s.quit.Clear();
    s.paused = false;
    s.quitRequested = false;
    s.quitRan = false;
    s.opener = nullptr;
}

}  // namespace engine::Application
