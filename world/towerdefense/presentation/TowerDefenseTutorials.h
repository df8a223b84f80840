#pragma once
// The first battle teaches itself step by step (the steps 7001xx). This component begins each
// step: it shows the step's overlay (guide, dimmed screen, cut-out) and announces that the step
// began; for the first step it plays the opening, in which villagers flee along their own paths
// and the hero runs in to his tower. When a step ends and which one follows is decided by the
// battle presenter, edit mode and the shop.
#include <string>
#include <vector>

#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "progression/TutorialAnchorCameraLooker.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"
#include "world/towerdefense/presentation/AgentAnimator.h"
#include "world/towerdefense/presentation/Waypoint.h"

namespace Pellmora::World {
class WorldUI;
}

namespace Pellmora {

// One villager fleeing in the first battle's opening, along its own path; the last waypoint is
// where it gets away.
class TutorialEscapeCharacter : public engine::Component {
public:
    static constexpr float ArriveDistance = 1.0f;

    // Set in the scene.
    std::vector<World::TowerDefense::Presentation::Waypoint*> waypoints;

    // The waypoint walked to; none when the index has left the path.
    World::TowerDefense::Presentation::Waypoint* NextWayPoint() const;
    bool HasNextWaypoint() const { return !waypoints.empty(); }
    void ProcessNextWaypoint();
    // Walks the path to its end (cancelled also by this villager's own destruction).
    engine::task::Task<void> EscapeMovingLoopAsync(engine::task::CancellationToken token);
    engine::rx::Observable<TutorialEscapeCharacter*> OnArrivedGoalPointAsObservable() const {
        return _onArrivedGoalPointSubject.AsObservable();
    }

protected:
    void Start() override;
    void OnDestroy() override { _onArrivedGoalPointSubject.Dispose(); }

private:
    engine::task::Task<void> Walk(engine::task::CancellationToken token);

    engine::NavMeshAgent* _navMeshAgent = nullptr;
    int32_t _nextWayPointIndex = 0;
    engine::rx::Subject<TutorialEscapeCharacter*> _onArrivedGoalPointSubject;
};

}  // namespace Pellmora

namespace Pellmora::World::TowerDefense::Presentation {

class TowerDefenseTutorials : public engine::Component {
public:
    static constexpr float PlaneDistance = 10;
    // The opening: the villagers run, then the hero runs in to his tower.
    static constexpr float HeroWaitSeconds = 6.5f;
    static constexpr float HeroRunSeconds = 2.5f;
    // The places the tutorial lets the player tap: the starting minion goes on 4 and the one from
    // the shop on 1 (each place's minion slot has the same number).
    static constexpr int32_t FirstMinionPlace = 4;
    static constexpr int32_t DrawnMinionPlace = 1;

    // Set in the scene.
    engine::Handle<engine::Canvas> tutorialCanvas;
    engine::Handle<engine::Camera> tutorialCamera;
    engine::Handle<UITutorialBehaviour> uiTutorial;
    engine::Handle<WorldUI> worldUI;
    engine::Handle<engine::Object> escaperRoot;
    std::vector<engine::Handle<TutorialEscapeCharacter>> escaperTable;
    TutorialBinderList tutorials;
    // Anchors over places of the battlefield, placed again whenever a step begins (the camera
    // framing follows the window).
    std::vector<engine::Handle<TutorialAnchorCameraLooker>> worldAnchors;
    engine::Vec3 heroTowerPos{0, 0.5f, -3.29f};
    engine::Vec3 heroRunStartPos{0, 0.5f, -20};

    // What edit mode's ribbon says while the step asks for something there (the guide's words,
    // shortened); empty for a step that asks nothing of edit mode.
    static std::string EditModeHint(TutorialId step);

    void Begin(TutorialId step);
    void BindHero(engine::Object* heroObject);
    void EndCurrentAndSetNext(TutorialId step);
    void HideEscaper();
    const TutorialBinderList& DataTable() const { return tutorials; }
    engine::rx::Observable<TutorialId> OnBeginTutorialAsObservable() const { return _onBeginTutorialSubject.AsObservable(); }

    // Whether the opening's hero run is under way.
    bool IsOpeningPlaying() const { return static_cast<bool>(_opening); }

    // Each holder (a dialog over the battle, the placing screen after a lost fight) keeps the
    // step's overlay aside until it lets go; the step shows again when the last one has.
    void HoldAside();
    void ReleaseAside();

protected:
    void OnDestroy() override;

private:
    void PlayOpening(const TutorialBinderPtr& binder);
    void ShowStep(const TutorialBinderPtr& binder);
    void Announce(TutorialId step);

    engine::Handle<engine::Object> _heroObject;
    engine::Handle<AgentAnimator> _heroAnimator;
    engine::tween::Tween _opening;
    engine::rx::Subject<TutorialId> _onBeginTutorialSubject;
    int asideHolds_ = 0;
};

}  // namespace Pellmora::World::TowerDefense::Presentation
