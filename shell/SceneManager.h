#pragma once
// The one way the game changes screens. Scenes are loaded by their SceneID's name, alone
// (replacing what is loaded) or additively over the world (the shop and the team screen),
// usually behind a short fade. An additive scene is the active scene while it is open; the
// world becomes active again when it closes. Every load is announced just before it starts.
//
// Only one load is in flight at a time: a load asked for before the previous one has been
// applied by the engine is refused with a warning, so a double tap cannot stack two scene
// changes behind two fades.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/rx/Observable.h"
#include "shell/SceneID.h"
#include "shell/TeamUIFirstMode.h"

namespace Pellmora::SceneManager {

// The engine's active scene before and after a change; valid while the change is announced.
struct ActiveSceneChange {
    engine::Scene* previousScene = nullptr;  // null when no scene was active
    engine::Scene* newScene = nullptr;
};

// Asked of an additive unload; the engine unloads every object of the scene either way.
enum class UnloadSceneOptions { None = 0, UnloadAllEmbeddedSceneObjects = 1 };

// The scenes that are opened over the world.
const std::vector<SceneID>& AdditiveSceneIds();

void LoadScene(SceneID sceneID, bool isAdditive = false, Team::TeamUIFirstMode teamUIFirstMode = Team::TeamUIFirstMode::Default,
               bool withFade = true);
// Announces the unload, then asks the engine to unload the scene; nothing waits for it.
void UnloadAdditiveScene(SceneID sceneID, UnloadSceneOptions options = UnloadSceneOptions::None);

// Whether the world and the scene of sceneID are both loaded (true for World whenever it is).
bool IsAdditiveOnWorld(SceneID sceneID);
// The first loaded scene of that name, else null.
engine::Scene* GetLoadedSceneById(SceneID sceneID);
// Whether a load has been asked for and not yet applied.
bool IsLoadInFlight();

engine::rx::Observable<SceneID> OnBeforeLoadSceneAsObservable();
engine::rx::Observable<SceneID> OnBeforeUnloadAdditiveSceneAsObservable();
engine::rx::Observable<ActiveSceneChange> OnActiveSceneChangedAsObservable();

// Hooks the switcher into the current engine's scene events (once per engine; every call
// above does it too).
void EnsureHooks();

// Drops every subscriber and the load in flight, as a new process would (tests).
void ResetForTests();

}  // namespace Pellmora::SceneManager
