/*
 * Builds ready-made tweens for a Transform and a typewriter effect for text. Moves, rotations and
 * scales hand To a getter, a setter and an end value. Punch, shake and jump use Custom instead:
 * one callback records the starting pose, and another works out each new pose from that record and
 * the progress, so errors don't add up from frame to frame. Typewriter also uses Custom, but has
 * no transform and so no link.
 */
#include "engine/tween/Shortcuts.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"

namespace engine::tween {
namespace {

// The callbacks in this file hold a raw Transform pointer, so they must not run once the transform
// is gone. The link ties the tween to the object that owns it; a new transform shortcut should
// return through here too.
Tween Linked(Tween tw, Transform& t) {
    tw.SetLink(t.GetObject());
    return tw;
}

Tween Vec3Tween(Transform& t, std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
                float duration) {
    return Linked(To<Vec3>(std::move(get), std::move(set), end, duration), t);
}

Tween Axis(Transform& t, bool world, int axis, float end, float duration) {
    Transform* tp = &t;
    auto get = [tp, world, axis]() -> float {
        Vec3 p = world ? tp->Position() : tp->LocalPosition();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [tp, world, axis](const float& v) {
        // The whole vector is read back before one component is replaced, so the other two keep
        // their current values and MoveX and MoveY can run on the same transform together.
        Vec3 p = world ? tp->Position() : tp->LocalPosition();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        if (world) tp->SetPosition(p); else tp->SetLocalPosition(p);
    };
    return Linked(To<float>(get, set, end, duration), t);
}

enum class Channel { Position, Scale, Rotation };

Vec3 Read(Transform& t, Channel c) {
    switch (c) {
        case Channel::Position: return t.LocalPosition();
        case Channel::Scale: return t.LocalScale();
        case Channel::Rotation: return t.LocalEulerAngles();
    }
    return {};
}
void Write(Transform& t, Channel c, Vec3 v) {
    switch (c) {
        case Channel::Position: t.SetLocalPosition(v); break;
        case Channel::Scale: t.SetLocalScale(v); break;
        case Channel::Rotation: t.SetLocalEulerAngles(v); break;
    }
}

Tween Punch(Transform& t, Channel c, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tp = &t;
    // The two callbacks are separate lambdas with their own captures, so the starting pose lives
    // behind shared pointers that both hold.
    auto start = std::make_shared<Vec3>();
    auto startRot = std::make_shared<Quat>();
    // Vibrato 10 over 0.5 seconds gives 5 half waves; the minimum of 1 keeps a short or weak punch
    // from having no swing.
    float swings = std::max(1.f, vibrato * duration);
    // At 0 the punch never swings behind its starting pose; at 1 both directions are equally
    // strong.
    float back = std::clamp(elasticity, 0.f, 1.f);
    auto tw = Custom(
        duration,
        [tp, c, start, startRot] {
            *start = Read(*tp, c);
            *startRot = tp->LocalRotation();
        },
        [tp, c, start, startRot, punch, swings, back](float p) {
            // A sine of `swings` half waves whose backward swings are scaled by elasticity,
            // fading out linearly.
            float wave = std::sin(p * swings * std::numbers::pi_v<float>);
            if (wave < 0) wave *= back;
            Vec3 offset = punch * (wave * (1 - p));
            // Ends exactly on the starting pose, also if p goes past 1, where 1 - p would be
            // negative.
            if (p >= 1) offset = {};
            // The offset is multiplied onto the starting quaternion, because the same rotation can
            // have several sets of Euler angles and adding to them is unreliable.
            if (c == Channel::Rotation) tp->SetLocalRotation(*startRot * Quat::Euler(offset));
            else Write(*tp, c, *start + offset);
        });
    // The wave and its fade are worked out from linear progress; another ease would bend both.
    tw.SetEase(Ease::Linear);
    return Linked(tw, t);
}

Tween Shake(Transform& t, Channel c, float duration, Vec3 strength, int vibrato) {
    Transform* tp = &t;
    auto start = std::make_shared<Vec3>();
    auto startRot = std::make_shared<Quat>();
    // Rounded up and at least 1, which also keeps the division in the fade valid: vibrato 10 over
    // 0.25 seconds gives 3 points.
    int points = std::max(1, static_cast<int>(std::ceil(vibrato * duration)));
    auto offsets = std::make_shared<std::vector<Vec3>>();
    auto tw = Custom(
        duration,
        [tp, c, start, startRot, offsets, points, strength] {
            *start = Read(*tp, c);
            *startRot = tp->LocalRotation();
            // If this callback runs again, it draws a new random path instead of adding to the old
            // one.
            offsets->clear();
            for (int i = 0; i < points; ++i) {
                // With 4 points the strengths are 1, 0.75, 0.5 and 0.25, before the zero offset
                // that closes the path.
                float fade = 1 - static_cast<float>(i) / points;
                offsets->push_back({random::Range(-1.f, 1.f) * strength.x * fade,
                                    random::Range(-1.f, 1.f) * strength.y * fade,
                                    random::Range(-1.f, 1.f) * strength.z * fade});
            }
            // This extra entry makes the list points + 1 long, so index points, used at the end of
            // the shake, is valid.
            offsets->push_back({});
        },
        [tp, c, start, startRot, offsets, points](float p) {
            if (offsets->empty()) return;
            float x = std::clamp(p, 0.f, 1.f) * points;
            // With 4 points, p = 0.6 gives x = 2.4, a blend 0.4 of the way from entry 2 to entry
            // 3. At p = 1 both indices are 4.
            int i = std::min(static_cast<int>(x), points);
            int j = std::min(i + 1, points);
            Vec3 offset = Vec3::Lerp((*offsets)[i], (*offsets)[j], x - i);
            if (p >= 1) offset = {};
            if (c == Channel::Rotation) tp->SetLocalRotation(*startRot * Quat::Euler(offset));
            else Write(*tp, c, *start + offset);
        });
    tw.SetEase(Ease::Linear);
    return Linked(tw, t);
}

// Bytes of the UTF-8 sequence that starts with lead.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so loops over the text always
    // advance.
    return 1;
}

// A tag runs from '<' to the next '>'; a '<' without one is plain text.
size_t TagLength(const std::string& s, size_t i) {
    if (s[i] != '<') return 0;
    size_t close = s.find('>', i + 1);
    // Zero means "no tag here", which the callers test directly; "<b>" gives 3, both brackets
    // included.
    return close == std::string::npos ? 0 : close - i + 1;
}

}  // namespace

Tween Move(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return Vec3Tween(t, [tp] { return tp->Position(); }, [tp](const Vec3& v) { tp->SetPosition(v); }, end, duration);
}
Tween LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return Vec3Tween(t, [tp] { return tp->LocalPosition(); }, [tp](const Vec3& v) { tp->SetLocalPosition(v); }, end,
                     duration);
}
Tween MoveX(Transform& t, float end, float duration) { return Axis(t, true, 0, end, duration); }
Tween MoveY(Transform& t, float end, float duration) { return Axis(t, true, 1, end, duration); }
Tween MoveZ(Transform& t, float end, float duration) { return Axis(t, true, 2, end, duration); }
Tween LocalMoveX(Transform& t, float end, float duration) { return Axis(t, false, 0, end, duration); }
Tween LocalMoveY(Transform& t, float end, float duration) { return Axis(t, false, 1, end, duration); }
Tween LocalMoveZ(Transform& t, float end, float duration) { return Axis(t, false, 2, end, duration); }

// The target is turned into a quaternion, so only the final orientation counts: full extra turns
// in endEuler are lost.
Tween Rotate(Transform& t, Vec3 endEuler, float duration) {
    Transform* tp = &t;
    return Linked(To<Quat>([tp] { return tp->Rotation(); }, [tp](const Quat& q) { tp->SetRotation(q); },
                           Quat::Euler(endEuler), duration),
                  t);
}
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration) {
    Transform* tp = &t;
    return Linked(To<Quat>([tp] { return tp->LocalRotation(); }, [tp](const Quat& q) { tp->SetLocalRotation(q); },
                           Quat::Euler(endEuler), duration),
                  t);
}
Tween Scale(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return Vec3Tween(t, [tp] { return tp->LocalScale(); }, [tp](const Vec3& v) { tp->SetLocalScale(v); }, end,
                     duration);
}
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato) {
    return Shake(t, Channel::Position, duration, strength, vibrato);
}
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato) {
    return Shake(t, Channel::Rotation, duration, strength, vibrato);
}
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato) {
    return Shake(t, Channel::Scale, duration, strength, vibrato);
}

Tween Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
    Transform* tp = &t;
    auto start = std::make_shared<Vec3>();
    int hops = std::max(1, numJumps);
    // The start is read in the callback, not when Jump is called, so hops begin from wherever the
    // transform is by then.
    auto tw = Custom(
        duration, [tp, start] { *start = tp->Position(); },
        [tp, start, end, jumpPower, hops](float p) {
            Vec3 pos = Vec3::Lerp(*start, end, p);
            // The fraction of the current hop, fed to a parabola that is 0 at both ends and 1 in
            // the middle. With 2 hops, p = 0.25 gives f = 0.5 and the full jumpPower above the
            // straight path.
            float f = p * hops - std::floor(p * hops);
            if (p >= 1) f = 0;
            pos.y += jumpPower * 4 * f * (1 - f);
            tp->SetPosition(pos);
        });
    tw.SetEase(Ease::Linear);
    return Linked(tw, t);
}

// Counts code points, not bytes: "<b>Hi</b>" gives 2 as rich text and 9 as plain text. A combining
// accent counts separately from its letter.
int VisibleLength(const std::string& text, bool richText) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = richText ? TagLength(text, i) : 0) {
            i += tag;
            continue;
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++n;
    }
    return n;
}

std::string TypewriterText(const std::string& text, int visible, bool richText) {
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = richText ? TagLength(text, i) : 0) {
            // Tags are copied even after the visible characters run out, so that opened tags still
            // get closed: "<b>Hi</b>" with one visible character gives "<b>H</b>".
            out.append(text, i, tag);
            i += tag;
            continue;
        }
        // Clipped to the bytes that remain, in case the text ends in the middle of a sequence.
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (shown < visible) {
            out.append(text, i, len);
            ++shown;
        } else if (!richText) {
            // Plain text has no later tags to collect, so the rest can be skipped.
            break;
        }
        i += len;
    }
    return out;
}

Tween Typewriter(std::function<void(const std::string&)> setter, std::string text, float duration, bool richText) {
    // Counted with the same richText flag that later cuts the text, so that reaching total shows
    // all of it.
    int total = VisibleLength(text, richText);
    auto tw = Custom(duration, nullptr, [setter, text, total, richText](float p) {
        // The small addition keeps a product that rounding left just under a whole number, such as
        // 2.99999, from showing one character too few.
        int n = static_cast<int>(std::floor(p * total + 1e-4f));
        if (setter) setter(TypewriterText(text, std::clamp(n, 0, total), richText));
    });
    tw.SetEase(Ease::Linear);
    return tw;
}

}  // namespace engine::tween
