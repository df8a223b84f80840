/*
 * Finds a figure's bones by name, binds a solver to their pose, and each frame bends the arms so
 * that the hands meet their targets. Enabled solvers sit in one list per engine, which a late
 * phase handler walks. Each solve puts the arms back to the bound pose, shifts the pelvis for
 * hands that lack height, then solves the arms with a two-bone step and turns the hands. That
 * order matters: the pull measures the restored arms, and the arm solve needs the shoulders where
 * the pull left them. A solver does nothing until SetReferences has bound it.
 */
#include "engine/anim/BipedIK.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Dropping separators lets one spelling cover several: "Hand_L" and "hand.l" both become
    // "handl", as "HandL" does.
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '_' || c == ' ' || c == '.' || c == '-'; }), s.end());
    return s;
}

Handle<Object> FindFirst(Object& root, std::initializer_list<const char*> names) {
    std::vector<std::string> wanted;
    for (auto* n : names) wanted.push_back(Lower(n));
    // Earlier names win over later ones, whatever their depth.
    for (const auto& w : wanted) {
        Object* found = nullptr;
        // A std::function because the lambda has to call itself. It tests an object before its
        // children, root included, and the first match ends the search.
        std::function<void(Object&)> walk = [&](Object& o) {
            if (found) return;
            if (Lower(o.Name()) == w) {
                found = &o;
                return;
            }
            for (Object* c : o.Children()) walk(*c);
        };
        walk(root);
        if (found) return Handle<Object>(found);
    }
    return {};
}

// Every enabled solver of an engine, solved once all components have had their LateUpdate.
struct IKSystem : Service {
    std::vector<Handle<BipedIK>> solvers;
    bool registered = false;

    static IKSystem& Get() {
        Engine& e = Engine::Current();
        auto& s = e.GetService<IKSystem>();
        if (!s.registered) {
            // The flag lives in the engine's own service, so each engine gets one handler and its
            // solvers run once a frame.
            s.registered = true;
            // Before the UI layout (1000), after every component's LateUpdate.
            e.AddPhaseHandler(Phase::LateUpdate, [&s] { s.SolveAll(); }, 100);
        }
        return s;
    }
    void Add(BipedIK* ik) {
        for (auto& h : solvers)
            if (h.Get() == ik) return;
        solvers.emplace_back(ik);
    }
    void Remove(const BipedIK* ik) {
        // Handles that no longer resolve go too. A second call for the same solver, from OnDisable
        // and then OnDestroy, finds nothing more to erase.
        solvers.erase(std::remove_if(solvers.begin(), solvers.end(),
                                     [ik](const Handle<BipedIK>& h) { return !h.Get() || h.Get() == ik; }),
                      solvers.end());
    }
    void SolveAll() {
        // Walks a copy so that a change to the list during a solve cannot invalidate the loop;
        // each handle is resolved only when its turn comes.
        auto snapshot = solvers;
        for (auto& h : snapshot)
            if (BipedIK* ik = h.Get(); ik && !ik->IsDestroyRequested() && ik->IsActiveAndEnabled()) ik->Solve();
    }
};

}  // namespace

bool BipedReferences::IsComplete() const {
    // Says nothing about upper arms or forearms: a figure can pass here and still have arms that
    // Solve skips.
    return pelvis && head && leftHand && rightHand && leftFoot && rightFoot;
}

bool BipedReferences::HasArms() const {
    return leftUpperArm && leftForearm && leftHand && rightUpperArm && rightForearm && rightHand;
}

BipedReferences BipedReferences::AutoDetect(Object& root) {
    BipedReferences r;
    r.root = Handle<Object>(&root);
    // A figure without a skeleton hangs its limbs from its body.
    r.pelvis = FindFirst(root, {"Hips", "Pelvis", "Hip", "Body"});
    r.spine = FindFirst(root, {"Spine", "Spine1", "Chest"});
    r.head = FindFirst(root, {"Head"});
    r.leftUpperArm = FindFirst(root, {"LeftUpperArm", "LeftArm", "UpperArmL", "ArmL"});
    r.leftForearm = FindFirst(root, {"LeftForearm", "LeftLowerArm", "ForearmL", "LowerArmL"});
    r.leftHand = FindFirst(root, {"LeftHand", "HandL"});
    r.rightUpperArm = FindFirst(root, {"RightUpperArm", "RightArm", "UpperArmR", "ArmR"});
    r.rightForearm = FindFirst(root, {"RightForearm", "RightLowerArm", "ForearmR", "LowerArmR"});
    r.rightHand = FindFirst(root, {"RightHand", "HandR"});
    r.leftThigh = FindFirst(root, {"LeftUpLeg", "LeftThigh", "ThighL", "UpperLegL"});
    // "LeftLeg" means the calf here, as its thigh partner is "LeftUpLeg"; likewise "LeftArm" is
    // the upper arm.
    r.leftCalf = FindFirst(root, {"LeftLeg", "LeftCalf", "CalfL", "LowerLegL"});
    r.leftFoot = FindFirst(root, {"LeftFoot", "FootL"});
    r.rightThigh = FindFirst(root, {"RightUpLeg", "RightThigh", "ThighR", "UpperLegR"});
    r.rightCalf = FindFirst(root, {"RightLeg", "RightCalf", "CalfR", "LowerLegR"});
    r.rightFoot = FindFirst(root, {"RightFoot", "FootR"});
    return r;
}

void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, Vec3 target, Vec3 bendHint, float weight) {
    weight = std::clamp(weight, 0.f, 1.f);
    if (weight <= 0) return;
    const Vec3 s = upper.Position();
    const Vec3 elbow = lower.Position();
    const float a = (elbow - s).Length();
    const float b = (end.Position() - elbow).Length();
    if (a < 1e-6f || b < 1e-6f) return;

    Vec3 toTarget = target - s;
    float d = toTarget.Length();
    // A target on the shoulder gives no direction, so the upper bone's present one serves.
    Vec3 dir = d > 1e-6f ? toTarget / d : (elbow - s) / a;
    // Out of reach: the limb points straight at the target; too close: it folds as far as it can.
    d = std::clamp(d, std::fabs(a - b) + 1e-4f, a + b - 1e-4f);

    // The elbow's side: the hint's offset across the reach line (else the elbow's own).
    auto across = [&](Vec3 p) {
        // Removes the part of the offset along the reach line, leaving only the sideways part.
        Vec3 v = p - s;
        return v - dir * Vec3::Dot(v, dir);
    };
    Vec3 bend = across(bendHint);
    if (bend.Length() < 1e-5f) bend = across(elbow);
    // Hint and elbow both lie on the reach line, so any perpendicular will do. The x axis replaces
    // y for a steep line, where the cross product with y would nearly vanish.
    if (bend.Length() < 1e-5f) bend = Vec3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
    bend = bend.Normalized();

    // Law of cosines for the angle at the shoulder. With a = 3, b = 4, d = 5: cosA = (9 + 25 - 16)
    // / 30 = 0.6 and sinA = 0.8, so the elbow goes 1.8 along the line and 2.4 to the side, which
    // is 4 from the end.
    const float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.f, 1.f);
    const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
    const Vec3 elbowGoal = s + dir * (a * cosA) + bend * (a * sinA);
    const Vec3 endGoal = s + dir * d;

    const Quat upperSolved = Quat::FromToRotation(elbow - s, elbowGoal - s) * upper.Rotation();
    upper.SetRotation(Quat::Slerp(upper.Rotation(), upperSolved, weight));
    // Read again because turning the upper bone carries the lower one along. At a partial weight
    // the elbow is short of elbowGoal, so the second turn must start from where it really is.
    const Vec3 e = lower.Position();
    const Quat lowerSolved = Quat::FromToRotation(end.Position() - e, endGoal - e) * lower.Rotation();
    lower.SetRotation(Quat::Slerp(lower.Rotation(), lowerSolved, weight));
}

Handle<Object> BipedIK::DetectRootNode(const BipedReferences& refs) { return refs.pelvis ? refs.pelvis : refs.root; }

void BipedIK::SetReferences(BipedReferences refs, Handle<Object> root) {
    references = std::move(refs);
    rootNode = root;
    bound_ = true;
    // The stored offset belongs to the earlier binding and must not be subtracted from the new
    // pelvis.
    pelvisPulled_ = false;
    auto rest = [](const Handle<Object>& bone) { return bone ? bone->GetTransform().LocalRotation() : Quat::Identity(); };
    // A missing bone gets the identity, which is never written back because RestoreArms skips it.
    leftRest_[0] = rest(references.leftUpperArm);
    leftRest_[1] = rest(references.leftForearm);
    leftRest_[2] = rest(references.leftHand);
    rightRest_[0] = rest(references.rightUpperArm);
    rightRest_[1] = rest(references.rightForearm);
    rightRest_[2] = rest(references.rightHand);
}

void BipedIK::SetAllWeights(float w) {
    // Stored unclamped; ArmOf and PullBody clamp the ones the solve reads.
    bodyPullVertical = leftHandPositionWeight = leftHandRotationWeight = rightHandPositionWeight = rightHandRotationWeight =
        leftFootPositionWeight = rightFootPositionWeight = headMaintainRotationWeight = w;
}

void BipedIK::OnEnable() { IKSystem::Get().Add(this); }
void BipedIK::OnDisable() {
    // The system is reached through the current engine, and there may be none by now. The bones
    // keep the last solved pose.
    if (Engine::HasCurrent()) IKSystem::Get().Remove(this);
}
void BipedIK::OnDestroy() {
    if (Engine::HasCurrent()) IKSystem::Get().Remove(this);
}

// Gathered anew for each solve, so changed targets and weights count at once.
BipedIK::Arm BipedIK::ArmOf(bool right) const {
    Arm arm;
    const Quat* rest = right ? rightRest_ : leftRest_;
    arm.upper = right ? references.rightUpperArm : references.leftUpperArm;
    arm.lower = right ? references.rightForearm : references.leftForearm;
    arm.hand = right ? references.rightHand : references.leftHand;
    arm.target = right ? rightHandTarget : leftHandTarget;
    arm.upperRest = rest[0];
    arm.lowerRest = rest[1];
    arm.handRest = rest[2];
    arm.positionWeight = std::clamp(right ? rightHandPositionWeight : leftHandPositionWeight, 0.f, 1.f);
    arm.rotationWeight = std::clamp(right ? rightHandRotationWeight : leftHandRotationWeight, 0.f, 1.f);
    arm.side = right ? 1.f : -1.f;
    return arm;
}

void BipedIK::RestoreArms() {
    // Each solve starts from the bound pose, so weights blend from it rather than pile up.
    for (bool right : {false, true}) {
        // Applies to arms without a target or weight as well, so any other rotation written to
        // these bones is overwritten.
        Arm arm = ArmOf(right);
        if (arm.upper) arm.upper->GetTransform().SetLocalRotation(arm.upperRest);
        if (arm.lower) arm.lower->GetTransform().SetLocalRotation(arm.lowerRest);
        if (arm.hand) arm.hand->GetTransform().SetLocalRotation(arm.handRest);
    }
}

void BipedIK::PullBody(const Arm (&arms)[2]) {
    Object* pelvis = references.pelvis.Get();
    if (!pelvis) return;
    Transform& pt = pelvis->GetTransform();
    // Take back the last pull unless something has placed the pelvis since.
    if (pelvisPulled_ && pt.LocalPosition() == pelvisWritten_) pt.SetLocalPosition(pelvisWritten_ - pelvisOffset_);
    // The take-back above comes before the early returns, so lowering the weight to 0 still
    // removes the last pull. Without it a pull of 0.5 would add half of the remaining lack every
    // frame and creep towards the full height.
    pelvisPulled_ = false;
    const float pull = std::clamp(bodyPullVertical, 0.f, 1.f);
    if (pull <= 0) return;

    // How far up (or down) the shoulders must go for the hands to reach, by the hand that
    // lacks the most (as its weight counts it): a body lifted by the two hands' mean would
    // leave the higher grip out of reach, the hand off the hilt.
    float need = 0;
    for (const Arm& arm : arms) {
        if (!arm.upper || !arm.lower || !arm.hand || !arm.target || arm.positionWeight <= 0) continue;
        const Vec3 s = arm.upper->GetTransform().Position();
        const float reach = (arm.lower->GetTransform().Position() - s).Length() +
                            (arm.hand->GetTransform().Position() - arm.lower->GetTransform().Position()).Length();
        const Vec3 t = arm.target->GetTransform().Position();
        const float dy = t.y - s.y;
        const float flat = std::sqrt((t.x - s.x) * (t.x - s.x) + (t.z - s.z) * (t.z - s.z));
        // The height the arm can span at this horizontal distance, less 2% so that it stays
        // slightly bent. With reach 1 and flat 0.6, span is 0.8 * 0.98 = 0.784; a target 1 above
        // the shoulder then lacks 0.216, or 0.108 at weight 0.5. Beyond reach sideways, span is 0
        // and the shoulder aims for the target's own height.
        const float span = flat < reach ? std::sqrt(reach * reach - flat * flat) * 0.98f : 0.f;
        const float lack = (dy - std::clamp(dy, -span, span)) * arm.positionWeight;
        // Compares sizes but keeps the sign, so the pelvis can also go down.
        if (std::fabs(lack) > std::fabs(need)) need = lack;
    }
    if (need == 0) return;
    const Vec3 before = pt.LocalPosition();
    pt.SetPosition(pt.Position() + Vec3{0, need * pull, 0});
    // The move is made in world space but remembered in local space, so motion of the pelvis's
    // parent does not hide the last pull from the next solve.
    pelvisWritten_ = pt.LocalPosition();
    pelvisOffset_ = pelvisWritten_ - before;
    pelvisPulled_ = true;
}

void BipedIK::Solve() {
    if (!bound_) return;
    RestoreArms();
    const Arm arms[2] = {ArmOf(false), ArmOf(true)};
    PullBody(arms);
    Object* root = references.root.Get();
    for (const Arm& arm : arms) {
        Object* upper = arm.upper.Get();
        Object* lower = arm.lower.Get();
        Object* hand = arm.hand.Get();
        Object* target = arm.target.Get();
        if (!upper || !lower || !hand || !target) continue;
        const Vec3 shoulder = upper->GetTransform().Position();
        // Mirrored for the left arm: {1, -1, -0.4} becomes {-1, -1, -0.4}.
        Vec3 bendDir{elbowBendDirection.x * arm.side, elbowBendDirection.y, elbowBendDirection.z};
        if (root) bendDir = root->GetTransform().TransformDirection(bendDir);
        SolveTwoBone(upper->GetTransform(), lower->GetTransform(), hand->GetTransform(),
                     target->GetTransform().Position(), shoulder + bendDir, arm.positionWeight);
        // Comes after the arm solve, which carries the hand along and would spoil a rotation set
        // earlier. It also works at position weight 0, where the hand turns in place.
        if (arm.rotationWeight > 0) {
            Transform& ht = hand->GetTransform();
            ht.SetRotation(Quat::Slerp(ht.Rotation(), target->GetTransform().Rotation(), arm.rotationWeight));
        }
    }
}

}  // namespace engine
