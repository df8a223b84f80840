#pragma once
// A biped figure's inverse kinematics, as much of it as our figures need: the bones found from
// the model's root, the effector weights the game animates, and a solve that runs after every
// component's LateUpdate (so after the procedural poses have placed the body):
//  - each hand with a target and a position weight is reached by turning its upper arm and
//    forearm (a two-bone solve, the elbow bending towards elbowBendDirection) and, by its
//    rotation weight, turned as the target is;
//  - bodyPullVertical moves the pelvis up or down by the part of that weight of what the hand
//    that lacks the most still lacks in height, so a figure follows a grip that rises out of
//    its arms' reach, both hands on it.
// The feet and head weights are kept for callers to read; our figures have no leg or neck
// bones, so their feet stay where the root stands and their heads turn with the body.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Object;
class Transform;

struct BipedReferences {
    Handle<Object> root, pelvis, spine, head;
    Handle<Object> leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand;
    Handle<Object> leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot;
    // Whether the bones a pose needs (pelvis, head, both hands and both feet) were found.
    bool IsComplete() const;
    // Whether both arms have all three bones, as the hands' solve needs.
    bool HasArms() const;
    // Finds bones below root by their usual names ("Hips"/"Pelvis", "Head", "LeftHand",
    // "Hand_L", ...), depth first; missing ones stay unset.
    static BipedReferences AutoDetect(Object& root);
};

// Turns a limb of two bones (upper turns at its origin, lower at its origin, end sits at the
// tip of lower) so that end reaches target, or, when target is out of reach, so that the limb
// points straight at it. The middle joint bends towards bendHint (a world point). weight 0..1
// blends from the pose as it stands to the solved one. The bones' lengths do not change.
void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, Vec3 target, Vec3 bendHint, float weight);

class BipedIK : public Clonable<BipedIK> {
public:
    BipedReferences references;
    Handle<Object> rootNode;
    // Effector targets, set in the scene: where the hands go and how they turn.
    Handle<Object> leftHandTarget, rightHandTarget;
    // The way the elbows bend, in the root's space, for the right arm (the left one mirrors it
    // in x): out, down and a little back, as arms reaching forward do.
    Vec3 elbowBendDirection{1, -1, -0.4f};

    // Weights 0..1.
    float bodyPullVertical = 0;
    float leftHandPositionWeight = 0, leftHandRotationWeight = 0;
    float rightHandPositionWeight = 0, rightHandRotationWeight = 0;
    float leftFootPositionWeight = 0, rightFootPositionWeight = 0;
    float headMaintainRotationWeight = 0;

    // The bone the spine starts from: the pelvis, else the root.
    static Handle<Object> DetectRootNode(const BipedReferences& references);
    // Binds the solver to the bones; their pose now is the pose every solve starts from.
    void SetReferences(BipedReferences refs, Handle<Object> root);
    bool IsBound() const { return bound_; }
    // Every weight at once.
    void SetAllWeights(float w);
    // Runs the solve now (the engine runs it every frame after LateUpdate).
    void Solve();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Arm {
        Handle<Object> upper, lower, hand, target;
        Quat upperRest, lowerRest, handRest;
        float positionWeight = 0, rotationWeight = 0;
        float side = 1;  // +1 right, -1 left
    };
    void RestoreArms();
    void PullBody(const Arm (&arms)[2]);
    Arm ArmOf(bool right) const;

    bool bound_ = false;
    Quat leftRest_[3], rightRest_[3];  // upper, lower, hand local rotations at bind time
    // What the pelvis pull last wrote, to take it back before the next solve when nobody else
    // has placed the pelvis since.
    Vec3 pelvisOffset_{};
    Vec3 pelvisWritten_{};
    bool pelvisPulled_ = false;
};

}  // namespace engine
