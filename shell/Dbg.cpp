#include "shell/Dbg.h"

#include "engine/log/Log.h"

namespace Dbg {
namespace {
bool isFirstLaunch = false;
bool _isPassedSplashScene = false;
}  // namespace

void Log(std::string_view text, LogType logType) {
    switch (logType) {
        case LogType::Debug: engine::log::Debug(text); break;
        case LogType::Warning: engine::log::Warning(text); break;
        case LogType::Error: engine::log::Error(text); break;
    }
}
void LogEditor(std::string_view text, LogType logType) { Log(text, logType); }
void LogDevelop(std::string_view text, LogType logType) { Log(text, logType); }
void LogEditorDevelop(std::string_view text, LogType logType) { Log(text, logType); }

bool IsSingleSceneRun() { return false; }
bool IsFirstLaunch() { return isFirstLaunch; }
void SetFirstLaunch(bool v) { isFirstLaunch = v; }
// One-way: ResetForTests is what puts it back to false.
void NotificationOfCompleteSplashScene() { _isPassedSplashScene = true; }
bool IsPassedSplashScene() { return _isPassedSplashScene; }

void ResetForTests() {
    isFirstLaunch = false;
    _isPassedSplashScene = false;
}

}  // namespace Dbg
