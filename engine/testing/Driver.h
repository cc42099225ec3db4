#pragma once
// Test driver: steps the director by whole frames, taps, drags, presses keys and dumps the
// node tree as text. Used by scene tests and by the host's scripted mode.
#include <string>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Geometry.h"
#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace engine::testing {

constexpr float kFrame = kFrameSeconds;

// Installs a null renderer (if none), the design resolution 640 x 1136 and the frame size.
void setUpHeadless(float frameWidth = 640, float frameHeight = 1136);
// Drops every scene, listener, schedule, action and cache (between test cases).
void tearDown();

// Runs n frames of 1/30 s; with `advanceClock` a faked engine::Clock moves along by game time.
void stepFrames(int n, bool advanceClock = true);
// Runs frames until `seconds` of game time have passed (rounded up to whole frames).
void stepSeconds(float seconds, bool advanceClock = true);

// A touch down and up at a design point (with one frame between, as a finger would).
// Handlers run at once; nothing is stepped after the touch ends.
void tapPoint(Vec2 designPoint);
// A tap at the node's world centre. False if the node is null or not in the running scene.
bool tapNode(Node* node);
// Touch down at `from`, move in `frames` even steps with a frame after each, lift at `to`.
void drag(Vec2 from, Vec2 to, int frames = 10);
void touchDown(Vec2 p, int id = 0);
void touchMove(Vec2 p, int id = 0);
void touchUp(Vec2 p, int id = 0);
void pressKey(KeyCode key);  // pressed then released
// The mouse wheel turned by `notches` over a design point (positive: away from the user).
void scrollWheel(Vec2 designPoint, float notches);
void typeText(const std::string& utf8);  // into the focused edit box; "\n" presses return

// Blocks until no HTTP request is in flight and every reply has been handled on this (the
// main) thread, including the replies of requests those handlers started. Each request's own
// time limit bounds the wait.
void settleNetwork();

// The node reached from `root` through child tags, e.g. {26, 100002}; nullptr if absent. A
// scroll view's tag leads on to the content in its inner container.
Node* findByTags(Node* root, const std::vector<int>& tags);
// Parses "26/100002" into tags; throws std::invalid_argument on a part that is not a number.
std::vector<int> parseTagPath(const std::string& path);
// Every node of the subtree (depth first, draw order) whose tag matches.
std::vector<Node*> findAllByTag(Node* root, int tag);
// "Class tag=.. name=".." z=.. pos=(x,y) size=(w,h) visible=.. opacity=.. <details of describe()>"
// per node, indented two spaces a level; Class is the node's own (game) class.
std::string dumpTree(const Node* root);

}  // namespace engine::testing
