/*
 * Switches scenes through the engine, one load at a time, and announces each step on Rx subjects.
 * LoadScene records the accepted request, announces it, stores the team screen's launch values and
 * starts the engine load, at once or when a fade-out ends; the load's completion frees the slot.
 * Engine hooks move the active scene to a listed additive scene when it loads and back to the
 * world when it unloads. The subjects are shared by the whole process, while hooks and the request
 * in flight belong to one engine.
 */
#include "shell/SceneManager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/Subject.h"
#include "engine/time/Time.h"
#include "shell/Fade.h"
#include "shell/GameGeneralSettings.h"

namespace Pellmora::SceneManager {
namespace {

using Team::TeamUIFirstMode;

struct Subjects {
    engine::rx::Subject<SceneID> onBeforeLoadScene;
    engine::rx::Subject<SceneID> onBeforeUnloadAdditiveScene;
    engine::rx::Subject<ActiveSceneChange> onActiveSceneChanged;
};

Subjects& S() {
    static Subjects subjects;
    return subjects;
}

// What the switcher keeps per engine: its hooks into the engine's scene events and the load in
// flight. A load's completion reaches the state through a weak pointer, so a load that ends
// after its engine has gone touches nothing.
struct InFlight {
    // Set from the moment a request is accepted, through a fade-out, until the engine's load ends;
    // empty means the next load may go.
    std::optional<SceneID> sceneID;
};

struct EngineHooks : engine::Service {
    bool hooked = false;
    engine::ScopedConnection loaded, unloaded, activeChanged;
    std::shared_ptr<InFlight> inFlight = std::make_shared<InFlight>();
};

bool IsAdditiveId(const std::string& name) {
    for (SceneID id : AdditiveSceneIds())
        if (name == ToString(id)) return true;
    return false;
}

std::string NameOf(const engine::Scene* scene) { return scene ? scene->Name() : std::string(); }

// Connects the engine's events on the first call for each engine; later calls return at the flag.
// Public functions that depend on the hooks call this first.
EngineHooks& Hooks() {
    auto& e = engine::Engine::Current();
    auto& h = e.GetService<EngineHooks>();
    if (h.hooked) return h;
    h.hooked = true;
    h.loaded = e.sceneLoaded.Connect([](engine::Scene& scene, engine::LoadSceneMode) {
        // Goes by name and ignores the mode, so a TeamUI loaded alone is made active here too.
        if (IsAdditiveId(scene.Name())) engine::Engine::Current().SetActiveScene(&scene);
    });
    h.unloaded = e.sceneUnloaded.Connect([](engine::Scene& scene) {
        if (!IsAdditiveId(scene.Name())) return;
        // Without a loaded world the choice of active scene is left to the engine.
        if (engine::Scene* world = engine::Engine::Current().GetSceneByName(ToString(SceneID::World)))
            engine::Engine::Current().SetActiveScene(world);
    });
    h.activeChanged = e.activeSceneChanged.Connect([](engine::Scene* previous, engine::Scene* next) {
        engine::log::Debug("OnActiveSceneChanged previousScene:" + NameOf(previous) + " newScene:" + NameOf(next));
        S().onActiveSceneChanged.OnNext(ActiveSceneChange{previous, next});
    });
    return h;
}

void StartEngineLoad(SceneID sceneID, bool isAdditive, std::weak_ptr<InFlight> inFlight) {
    auto op = engine::Engine::Current().LoadScene(
        ToString(sceneID), isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    // Done or failed (an unknown scene is the engine's to report), the next load may go.
    auto clear = [inFlight] {
        if (auto f = inFlight.lock()) f->sceneID.reset();
    };
    // The load may already be over when LoadScene returns; the slot is then freed here instead of
    // through the event.
    if (op->isDone) {
        clear();
        return;
    }
    // The operation owns the event; the connection needs no keeping.
    op->completed.Connect(clear);
}

}  // namespace

// Decides which scenes the hooks make active. LoadScene does not consult it: there the caller's
// isAdditive counts.
const std::vector<SceneID>& AdditiveSceneIds() {
    static const std::vector<SceneID> ids{SceneID::Shop, SceneID::TeamUI};
    return ids;
}

void EnsureHooks() { Hooks(); }

void LoadScene(SceneID sceneID, bool isAdditive, TeamUIFirstMode teamUIFirstMode, bool withFade) {
    EngineHooks& hooks = Hooks();
    engine::log::Debug(engine::format::Format("SceneManager LoadScene sceneID:{0} isAdditive:{1} teamUIFirstMode:{2}",
                                             ToString(sceneID), isAdditive, Team::ToString(teamUIFirstMode)));
    if (isAdditive && IsAdditiveOnWorld(sceneID)) {
        engine::log::Warning(engine::format::Format("Request load same scene multiple. {0} is already loaded", ToString(sceneID)));
        return;
    }
    // A refused request is not queued; the caller has to ask again. This also catches a second
    // Shop request during the fade, when the check above does not yet find the scene.
    if (hooks.inFlight->sceneID) {
        engine::log::Warning(engine::format::Format("Request load {0} while {1} is still loading; the request is refused",
                                                    ToString(sceneID), ToString(*hooks.inFlight->sceneID)));
        return;
    }
    // Set before the announcement, so a subscriber that asks for another load from inside it is
    // refused, and before the engine load, which may clear it at once.
    hooks.inFlight->sceneID = sceneID;

    GameGeneralSettings::SetTimeScale(1);
    // A scene loaded alone starts at normal speed: a speed-up belongs to the screen that set
    // it. Over the world (shop, team screen) the world's speed stays in force.
    if (!isAdditive) engine::Time::SetTimeScale(1);

    S().onBeforeLoadScene.OnNext(sceneID);

    if (teamUIFirstMode != TeamUIFirstMode::Default) {
        engine::log::Debug(engine::format::Format("Set teamUIFirstMode {0}", Team::ToString(teamUIFirstMode)));
        Team::TeamSceneLaunchValues::SetFirstMode(teamUIFirstMode);
    }
    // Stored before the load starts, for the new scene to read. TeamUI with Default stores only
    // isAdditive; PullSword with Default stores neither value.
    if (teamUIFirstMode != TeamUIFirstMode::Default || sceneID == SceneID::TeamUI) {
        engine::log::Debug(engine::format::Format("Set SetLoadedByAdditive {0}", isAdditive));
        Team::TeamSceneLaunchValues::SetLoadedByAdditive(isAdditive);
    }

    std::weak_ptr<InFlight> inFlight = hooks.inFlight;
    if (withFade) {
        Fade::OutIn()->AddOnFadeOutComplete(
            [sceneID, isAdditive, inFlight](Fade&) { StartEngineLoad(sceneID, isAdditive, inFlight); });
    } else {
        StartEngineLoad(sceneID, isAdditive, inFlight);
    }
}

void UnloadAdditiveScene(SceneID sceneID, UnloadSceneOptions /*options*/) {
    Hooks();
    S().onBeforeUnloadAdditiveScene.OnNext(sceneID);
    auto& e = engine::Engine::Current();
    engine::Scene* scene = e.GetSceneByName(ToString(sceneID));
    if (!scene) {
        engine::log::Warning(engine::format::Format("UnloadAdditiveScene: {0} is not loaded", ToString(sceneID)));
        return;
    }
    e.UnloadScene(scene);
}

// Looks only at what is loaded, not how, so for World itself it is true whenever the world is
// loaded.
bool IsAdditiveOnWorld(SceneID sceneID) {
    auto& e = engine::Engine::Current();
    return e.GetSceneByName(ToString(SceneID::World)) && e.GetSceneByName(ToString(sceneID));
}

engine::Scene* GetLoadedSceneById(SceneID sceneID) { return engine::Engine::Current().GetSceneByName(ToString(sceneID)); }

bool IsLoadInFlight() { return Hooks().inFlight->sceneID.has_value(); }

engine::rx::Observable<SceneID> OnBeforeLoadSceneAsObservable() {
    Hooks();
    return S().onBeforeLoadScene.AsObservable();
}
engine::rx::Observable<SceneID> OnBeforeUnloadAdditiveSceneAsObservable() {
    Hooks();
    return S().onBeforeUnloadAdditiveScene.AsObservable();
}
// Hooking here lets a subscriber hear changes even before the first LoadScene.
engine::rx::Observable<ActiveSceneChange> OnActiveSceneChangedAsObservable() {
    Hooks();
    return S().onActiveSceneChanged.AsObservable();
}

void ResetForTests() {
    S().onBeforeLoadScene = engine::rx::Subject<SceneID>();
    S().onBeforeUnloadAdditiveScene = engine::rx::Subject<SceneID>();
    S().onActiveSceneChanged = engine::rx::Subject<ActiveSceneChange>();
    if (engine::Engine::HasCurrent()) Hooks().inFlight->sceneID.reset();
}

}  // namespace Pellmora::SceneManager
