#pragma once
// Developer logging and flags. Every Log variant writes to the engine's log at its level.
#include <cstdint>
#include <string_view>

namespace Dbg {

enum class LogType : int32_t { Debug = 0, Warning = 1, Error = 2 };

// Debug as a debug entry (on standard error with --log-level debug), Warning as a warning,
// Error as an error; any other value writes nothing.
void Log(std::string_view text, LogType logType = LogType::Debug);
void LogEditor(std::string_view text, LogType logType = LogType::Debug);
void LogDevelop(std::string_view text, LogType logType = LogType::Debug);
void LogEditorDevelop(std::string_view text, LogType logType = LogType::Debug);

// Always false: the game is never run one scene on its own.
bool IsSingleSceneRun();
bool IsFirstLaunch();
void SetFirstLaunch(bool isFirstLaunch);
// The splash has done its work.
void NotificationOfCompleteSplashScene();
bool IsPassedSplashScene();

void ResetForTests();

}  // namespace Dbg
