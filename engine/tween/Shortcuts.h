#pragma once
// Ready-made tweens of a transform (each bound to the transform's object, so it stops when the
// object goes), punches, shakes, jumps and the typewriter for texts. UI tweens (anchored
// position, canvas-group fade, slider) are To() over the UI element's getter and setter.
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

Tween Move(Transform& t, Vec3 end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);
// To a rotation given by Euler angles in degrees, the shortest way round.
Tween Rotate(Transform& t, Vec3 endEuler, float duration);
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);

// Swings the local position (scale, Euler rotation) towards start + punch and back, vibrato
// times a second, dying out; ends where it started. elasticity 0..1: how far it swings back
// past the start.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random offsets of the local position (rotation, scale) up to strength, dying out; ends
// where it started. The offsets come from the engine's global generator, so a seeded run
// shakes the same way.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10);
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10);

// Moves to end in numJumps hops of height jumpPower.
Tween Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);

// The first `visible` characters of text (UTF-8 code points). With richText, tags such as
// "<color=#FF0000>" are not counted and are kept whole, and the tags after the cut are kept
// too, so the shown part stays well formed.
std::string TypewriterText(const std::string& text, int visible, bool richText = true);
int VisibleLength(const std::string& text, bool richText = true);
// Types text into setter over duration (linear unless eased otherwise), from empty.
Tween Typewriter(std::function<void(const std::string&)> setter, std::string text, float duration,
                 bool richText = true);

}  // namespace engine::tween
