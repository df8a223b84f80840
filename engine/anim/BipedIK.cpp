#include "engine/anim/BipedIK.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '_' || c == ' ' || c == '.' || c == '-'; }), s.end());
    return s;
}

Handle<Object> FindFirst(Object& root, std::initializer_list<const char*> names) {
    std::vector<std::string> wanted;
    for (auto* n : names) wanted.push_back(Lower(n));
    Object* found = nullptr;
    std::function<void(Object&)> walk = [&](Object& o) {
        if (found) return;
        std::string n = Lower(o.Name());
        for (auto& w : wanted)
            if (n == w) { found = &o; return; }
        for (Object* c : o.Children()) walk(*c);
    };
    walk(root);
    return Handle<Object>(found);
}

}  // namespace

bool BipedReferences::IsComplete() const {
    return pelvis && head && leftHand && rightHand && leftFoot && rightFoot;
}

BipedReferences BipedReferences::AutoDetect(Object& root) {
    BipedReferences r;
    r.root = Handle<Object>(&root);
    r.pelvis = FindFirst(root, {"Hips", "Pelvis", "Hip"});
    r.spine = FindFirst(root, {"Spine", "Spine1", "Chest"});
    r.head = FindFirst(root, {"Head"});
    r.leftUpperArm = FindFirst(root, {"LeftUpperArm", "LeftArm", "UpperArmL", "ArmL"});
    r.leftForearm = FindFirst(root, {"LeftForearm", "LeftLowerArm", "ForearmL", "LowerArmL"});
    r.leftHand = FindFirst(root, {"LeftHand", "HandL"});
    r.rightUpperArm = FindFirst(root, {"RightUpperArm", "RightArm", "UpperArmR", "ArmR"});
    r.rightForearm = FindFirst(root, {"RightForearm", "RightLowerArm", "ForearmR", "LowerArmR"});
    r.rightHand = FindFirst(root, {"RightHand", "HandR"});
    r.leftThigh = FindFirst(root, {"LeftUpLeg", "LeftThigh", "ThighL", "UpperLegL"});
    r.leftCalf = FindFirst(root, {"LeftLeg", "LeftCalf", "CalfL", "LowerLegL"});
    r.leftFoot = FindFirst(root, {"LeftFoot", "FootL"});
    r.rightThigh = FindFirst(root, {"RightUpLeg", "RightThigh", "ThighR", "UpperLegR"});
    r.rightCalf = FindFirst(root, {"RightLeg", "RightCalf", "CalfR", "LowerLegR"});
    r.rightFoot = FindFirst(root, {"RightFoot", "FootR"});
    return r;
}

Handle<Object> BipedIK::DetectRootNode(const BipedReferences& refs) { return refs.pelvis ? refs.pelvis : refs.root; }

void BipedIK::SetReferences(BipedReferences refs, Handle<Object> root) {
    references = std::move(refs);
    rootNode = root;
    bound_ = true;
}

void BipedIK::SetAllWeights(float w) {
    bodyPullVertical = leftHandPositionWeight = leftHandRotationWeight = rightHandPositionWeight = rightHandRotationWeight =
        leftFootPositionWeight = rightFootPositionWeight = headMaintainRotationWeight = w;
}

}  // namespace engine
