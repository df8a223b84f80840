#pragma once
// The engine side of input: the primary pointer (mouse or first touch), keys and the screen.
// The front end (or a test) feeds raw changes at any time between frames; at the start of each
// frame (Phase::Input, before UI hit testing) they become this frame's snapshot, which game code
// reads through the functions below for the whole frame.
//
// Screen points are in pixels of the logical screen, origin at the bottom-left corner, y up.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"  // Rect

namespace engine {

// Key codes; letters and digits keep their ASCII lower-case values so that a front end can map
// printable keys directly.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, LeftControl = 306,
};

// One change of the primary pointer, in the order it happened.
struct PointerChange {
    enum class Kind { Move, Down, Up } kind = Kind::Move;
    Vec2 position;
};

namespace Input {

// --- read by game code (this frame's snapshot) ---
Vec2 MousePosition();
// Button 0 is the primary pointer; 1 and 2 are the right and middle mouse buttons. A button
// pressed and released between two frames reads as down, held and up on the frame after.
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
// The pointer changes of this frame, in order (the UI replays them for hit testing).
const std::vector<PointerChange>& PointerChanges();

// --- fed by the front end and by tests ---
void FeedPointerMove(Vec2 position);
void FeedPointerDown(Vec2 position, int button = 0);
void FeedPointerUp(Vec2 position, int button = 0);
void FeedKeyDown(KeyCode key);
void FeedKeyUp(KeyCode key);
// Forgets held buttons and keys (focus lost): they read as released on the next frame.
void FeedReleaseAll();

}  // namespace Input

namespace Screen {
int Width();
int Height();
// The part of the screen not covered by notches or rounded corners; the whole screen unless
// the front end says otherwise.
Rect SafeArea();
// Fed by the front end; 540 x 960 until then.
void SetSize(int width, int height);
void SetSafeArea(Rect area);
}  // namespace Screen

}  // namespace engine
