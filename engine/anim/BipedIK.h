#pragma once
// Holder of a biped figure's inverse-kinematics set-up: the bones found from the model's root
// and the effector weights the game animates. Nothing solves the pose here; the renderer may
// read the weights and bones to bend the figure.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Object;

struct BipedReferences {
    Handle<Object> root, pelvis, spine, head;
    Handle<Object> leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand;
    Handle<Object> leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot;
    // Whether the bones a pose needs (pelvis, head, both hands and both feet) were found.
    bool IsComplete() const;
    // Finds bones below root by their usual names ("Hips"/"Pelvis", "Head", "LeftHand",
    // "Hand_L", ...), depth first; missing ones stay unset.
    static BipedReferences AutoDetect(Object& root);
};

class BipedIK : public Clonable<BipedIK> {
public:
    BipedReferences references;
    Handle<Object> rootNode;

    // Weights 0..1.
    float bodyPullVertical = 0;
    float leftHandPositionWeight = 0, leftHandRotationWeight = 0;
    float rightHandPositionWeight = 0, rightHandRotationWeight = 0;
    float leftFootPositionWeight = 0, rightFootPositionWeight = 0;
    float headMaintainRotationWeight = 0;

    // The bone the spine starts from: the pelvis, else the root.
    static Handle<Object> DetectRootNode(const BipedReferences& references);
    void SetReferences(BipedReferences refs, Handle<Object> root);
    bool IsBound() const { return bound_; }
    // Every weight at once.
    void SetAllWeights(float w);

private:
    bool bound_ = false;
};

}  // namespace engine
