/*
 * Draws a foe for a stage, stands its model on the target and plays its defeat. Init has to come
 * before Play, since it loads the model and sets the heights of the pivot and effects. Play starts
 * a tween sequence that publishes the drop signal, throws the enemy away and shrinks it, and a
 * guard destroys the target at the end.
 */
#include "world/quest/QuestEventTarget_Enemy.h"

#include <algorithm>
#include <vector>

#include "data/MasterManager.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/MessageBroker.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "shell/ModelLoader.h"
#include "shell/SequenceExtensions.h"
#include "world/quest/QuestItemDropSignal.h"

namespace Pellmora::World {

namespace {

// Without a boss table no id is known; empty entries in the list are skipped.
bool IsKnownFoe(const BossMaster* bosses, uint64_t id) {
    if (!bosses) return false;
    const auto& list = bosses->BossList();
    return std::any_of(list.begin(), list.end(), [id](const auto& b) { return b && b->boss && b->boss->id == id; });
}

// Keeps the ids the boss table knows, logging each one it does not.
std::vector<uint64_t> KnownFoes(const BossMaster* bosses, const std::vector<uint64_t>& ids, int32_t zone, int32_t stage) {
    // Order and repeats are kept: two minions of id 5 and a boss 9 give {5, 5, 9}, so 5 holds two
    // of the three places in the draw.
    std::vector<uint64_t> known;
    for (uint64_t id : ids) {
        if (IsKnownFoe(bosses, id)) {
            known.push_back(id);
        } else {
            engine::log::Warningf("Quest enemy {} of {}-{} is not in the boss table; skipped", id, zone, stage);
        }
    }
    return known;
}

// The renderer of the model's body, whose middle the enemy turns around.
engine::MeshRenderer* BodyRenderer(engine::Object& model) {
    if (engine::Object* body = model.FindChild("Body"))
        if (auto* r = body->GetComponent<engine::MeshRenderer>()) return r;
    // Used when there is no "Body" child or it carries no renderer.
    return model.GetComponentInChildren<engine::MeshRenderer>(true);
}

// Changes the height alone, keeping x and z; a missing object is ignored.
void SetLocalY(engine::Object* o, float y) {
    if (!o) return;
    engine::Vec3 p = o->GetTransform().LocalPosition();
    p.y = y;
    o->GetTransform().SetLocalPosition(p);
}

}  // namespace

uint64_t QuestEventTarget_Enemy::LotBoss(int32_t zone, int32_t stage) {
    auto& mm = MasterManager::Instance();
    const auto bosses = mm.BossMaster();
    std::vector<uint64_t> ids;
    const auto battles = mm.BossBattleMaster();
    if (auto battle = battles ? battles->GetBossBattleData(zone, stage) : nullptr) {
        for (const auto& minion : battle->minions)
            if (minion && minion->id != 0) ids.push_back(minion->id);
        if (battle->boss && battle->boss->id != 0) ids.push_back(battle->boss->id);
    } else if (const auto waves = mm.WaveMaster()) {
        // An attacker often returns in several rows, so here each id is taken once.
        for (const auto& row : waves->GetWaveDataList(zone, stage))
            if (row && row->bossId != 0 && std::find(ids.begin(), ids.end(), row->bossId) == ids.end())
                ids.push_back(row->bossId);
    }
    std::vector<uint64_t> known = KnownFoes(bosses.get(), ids, zone, stage);
    if (known.empty() && bosses && !bosses->BossList().empty() && bosses->BossList().front()) {
        engine::log::Warningf("Quest stage {}-{} has no foe of its own; the first of the boss table stands in", zone, stage);
        known.push_back(bosses->BossList().front()->boss->id);
    }
    return SequenceExtensions::RandomAt(known);
}

void QuestEventTarget_Enemy::Init(int32_t zone, int32_t stage) {
    enemyId_ = LotBoss(zone, stage);
    // Zero ids are filtered out of the line-up, so 0 can stand for "no foe".
    if (enemyId_ == 0) {
        engine::log::Warningf("Quest stage {}-{} has no foe to show", zone, stage);
        return;
    }
    engine::Object* model = ModelLoader::Load(enemyId_, nullptr);
    if (!model) return;
    // Scaled before the body is measured, so the height below is that of the enlarged model.
    model->GetTransform().SetLocalScale({_modelScale, _modelScale, _modelScale});
    float y = 0;
    if (engine::MeshRenderer* body = BodyRenderer(*model)) y = body->WorldBounds().center.y;
    // Lifted to the body's middle, the enemy spins about its own centre when it is struck.
    SetLocalY(_rotate.Get(), y);
    // Undoes the lift for whatever hangs here: with this parent under _rotate, a body middle at
    // 0.95 gives +0.95 and -0.95, and the feet stay on the ground.
    SetLocalY(_bossParent.Get(), -y);
    SetLocalY(_trailParticle.Get(), y);
    // The blow lands on the body, not at the feet.
    SetLocalY(_takenDamageParticle.Get(), y);
    // Attached after the heights are set and with its world pose kept, so those shifts do not move
    // the model.
    if (engine::Object* parent = _bossParent.Get()) model->SetParent(parent, true);
    model_ = model->GetHandle();
}

void QuestEventTarget_Enemy::Play(engine::task::CancellationToken token) {
    auto linked = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {token, engine::task::GetCancellationTokenOnDestroy(*this)});
    RunSequence(linked.Token()).Forget();
}

engine::task::Task<void> QuestEventTarget_Enemy::RunSequence(engine::task::CancellationToken token) {
    // However the sequence ends, finished or cancelled, the enemy leaves the road.
    struct VanishOnExit {
        engine::Handle<engine::Object> target;
        ~VanishOnExit() {
            if (engine::Object* o = target.Get()) engine::Destroy(o);
        }
    } vanish{GetObject().GetHandle()};

    engine::Transform& self = GetTransform();
    auto sequence = engine::tween::Sequence::Create();
    sequence.AppendCallback([this] {
        if (engine::Object* trail = _trailParticle.Get()) trail->SetActive(true);
        if (engine::Object* hit = _takenDamageParticle.Get()) {
            hit->SetActive(true);
            // The sparks stay where the blow landed while the enemy flies off.
            hit->SetParent(nullptr, true);
            // Detached, the sparks no longer go with the enemy, so they need their own removal.
            engine::Destroy(hit, 1.0f);
        }
        // Published before the jump begins, so the items drop where the enemy stood.
        engine::rx::MessageBroker::Default().Publish(QuestItemDropSignal{GetTransform().Position()});
    });
    // The landing point is fixed here from the current position, so Play has to come after the
    // scroll has brought the target in.
    sequence.Append(engine::tween::Jump(self, self.Position() + _jumpTarget, _jumpPower, 1, _duration));
    if (engine::Object* rotate = _rotate.Get())
        sequence.Join(engine::tween::ShakeRotation(rotate->GetTransform(), _duration, {90, 90, 90}, 10));
    // With a duration of 0.9 the shrinking starts at 0.45 and lasts 0.45, ending together with the
    // jump.
    sequence.Insert(_duration * 0.5f, engine::tween::Scale(self, 0.f, _duration * 0.5f));
    sequence.SetDelay(_delay);
    // The callback and tweens use this object, so the sequence is tied to its life.
    sequence.SetLink(GetObject());
    auto done = sequence.ToTask(token);
    co_await done;
}

}  // namespace Pellmora::World
