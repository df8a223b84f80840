#pragma once
// Application-wide settings, the start-up hooks and the pause, resume and quit events.
//
// Start-up hooks run in two phases: BeforeFirstScene (in ascending order, then in the order
// added) before the first scene loads, and AfterFirstScene once it has loaded. The front end
// reports pause (minimised or focus lost) and resume; quitting runs the quit event before the
// loop ends, so handlers can still save.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class StartupPhase { BeforeFirstScene, AfterFirstScene };

struct AppSettings {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    int sleepTimeout = -2;  // -1 never sleep, -2 the system's setting
    std::string identifier = "com.pellmora.game";
    std::string productName = "Pellmora";
    std::string version = "0.1.0";
    bool isDevelopment = false;
    // Where the settings dialog's privacy link leads.
    std::string privacyPolicyUrl = "https://pellmora.example/privacy";
};

// The front end opens links for the game (the settings dialog's privacy link).
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

namespace Application {

AppSettings& Settings();

void AddStartupHook(StartupPhase phase, std::string name, std::function<void()> hook, int order = 0);
// Runs (once) every hook of the phase; a hook that throws is logged and the next one runs.
void RunStartupHooks(StartupPhase phase);
void ClearStartupHooks();

// pause(true) when the application goes to the background, pause(false) when it returns.
Event<bool>& OnPause();
Event<bool>& OnFocus();
Event<>& OnQuit();
bool IsPaused();
// Reports a change of the paused state; the front end and tests call it.
void SetPaused(bool paused);

// Asks the loop to end after this frame; the quit event runs once, before the loop ends.
void Quit();
bool QuitRequested();
// Runs the quit event if it has not run yet; the loop calls it when it ends.
void RunQuit();

void SetUrlOpener(IUrlOpener* opener);
void OpenURL(const std::string& url);

// Resets every setting, hook and event; for tests and a fresh boot.
void Reset();

}  // namespace Application
}  // namespace engine
