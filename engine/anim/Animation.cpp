/*
 * Plays one clip at a time by moving a clock that the animation system steps each frame. Play
 * picks a clip by name and resets the clock; Step moves it on, wraps it for loops, or stops at the
 * end and emits onFinished.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/anim/AnimSystem.h"

namespace engine {

using anim_detail::AnimSystem;

void Animation::OnEnable() {
    // Add ignores a component it already knows, so enabling again does not register a second step.
    AnimSystem::Get().Add(anim_detail::Kind::Animation, this, [this](float scaled, float) { Step(scaled); });
    if (playAutomatically) Play();
}

void Animation::OnDisable() { playing_ = false; }
void Animation::OnDestroy() { AnimSystem::Get().Remove(this); }

const ClipDesc* Animation::Find(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const ClipDesc* Animation::Default() const {
    if (!clip.empty()) return Find(clip);
    return clips.empty() ? nullptr : &clips.front();
}

bool Animation::Play() {
    const ClipDesc* c = Default();
    return c && Play(c->name);
}

bool Animation::Play(std::string_view name) {
    const ClipDesc* c = Find(name);
    if (!c) return false;
    current_ = c->name;
    time_ = 0;
    playing_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

float Animation::Length() const {
    const ClipDesc* c = Default();
    return c ? c->length : 0.f;
}

float Animation::Length(std::string_view name) const {
    const ClipDesc* c = Find(name);
    return c ? c->length : 0.f;
}

float Animation::NormalizedTime() const {
    const ClipDesc* c = Find(current_);
    return c && c->length > 0 ? time_ / c->length : 0.f;
}

void Animation::Step(float dt) {
    if (!playing_ || dt <= 0) return;
    const ClipDesc* c = Find(current_);
    if (!c) { playing_ = false; return; }
    time_ += dt * speed;
    if (c->loop) {
        // Keeps the overshoot: 2.3 seconds in a clip of 2 become 0.3.
        if (c->length > 0) time_ = std::fmod(time_, c->length);
        return;
    }
    if (time_ >= c->length) {
        time_ = c->length;
        playing_ = false;
        // The state is settled and the name copied before emitting, since a handler may call Play
        // and overwrite current_.
        std::string name = current_;
        onFinished.Emit(name);
    }
}

}  // namespace engine
