/*
 * Drives the engine from code, standing in for a window, a player and a wall clock. Input
 * functions hand touches, wheel steps and keys to the Director's events, and typed text to the
 * current text input target, while the stepping functions run the main loop with a fixed time
 * step. The rest finds nodes by tag or prints the node tree as text. State lives in the engine's
 * singletons, so setUpHeadless has to come before stepping or input, and effects that need a frame
 * appear only after further stepping.
 */
#include "engine/testing/Driver.h"

#include "engine/base/BackgroundWork.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/ScrollView.h"

namespace engine::testing {

void setUpHeadless(float frameWidth, float frameHeight) {
    Director& d = Director::instance();
    // A renderer already installed is kept, whatever its size; the new frame size is still applied
    // below.
    if (!d.hasRenderer())
        d.setRenderer(createNullRenderer(static_cast<int>(frameWidth), static_cast<int>(frameHeight)));
    d.setDesignResolution(640, 1136);
    d.setFrameSize(frameWidth, frameHeight);
    d.setAnimationInterval(kFrame);
}

void tearDown() { Director::instance().reset(); }

void settleNetwork() {
    auto& http = HttpClient::instance();
    auto& mainThread = MainThreadQueue::instance();
    // A handler can start requests that finish while it still runs: their replies wait in
    // the main-thread queue with the client already idle. (Where the client cannot wait,
    // in a browser, replies come only between frames: what is in is handled, no more.)
    if (!HttpClient::canWaitIdle()) {
        mainThread.drain();
        return;
    }
    auto& background = BackgroundWork::instance();
    // Draining runs handlers that may start new requests or background work, so all three are
    // checked again after each pass. A handler chain that keeps requesting keeps this loop
    // running.
    do {
        http.waitIdle();
        background.waitIdle();  // what the replies handed on (pictures being saved)
        mainThread.drain();
    } while (http.isBusy() || background.isBusy() || !mainThread.empty());
}

void stepFrames(int n, bool advanceClock) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the frame, so code run inside it reads the new time. With a real
        // clock the flag changes nothing.
        if (advanceClock && Clock::isFake()) Clock::advance(kFrame);
        Director::instance().mainLoop(kFrame);
    }
}

void stepSeconds(float seconds, bool advanceClock) {
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of 30.00001
    // gives 30 frames, not 31, while 30.5 still gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    stepFrames(std::max(frames, 0), advanceClock);
}

void touchDown(Vec2 p, int id) { Director::instance().events().touchBegan(id, p); }
void touchMove(Vec2 p, int id) { Director::instance().events().touchMoved(id, p); }
void touchUp(Vec2 p, int id) { Director::instance().events().touchEnded(id, p); }

void tapPoint(Vec2 designPoint) {
    touchDown(designPoint);
    // One frame passes while the finger is down; none follows the release, so the caller steps on
    // if the result needs one.
    stepFrames(1);
    touchUp(designPoint);
}

bool tapNode(Node* node) {
    if (!node || !node->isRunning() || node->getScene() != Director::instance().getRunningScene()) return false;
    const Size s = node->getContentSize();
    // The centre is worked out once, so press and release hit the same point even if the node
    // moves in between. True means the tap was sent, not that this node took it.
    tapPoint(node->convertToWorldSpace({s.width / 2, s.height / 2}));
    return true;
}

void drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    touchDown(from);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land exactly on `to`: 0 to 100 in 4 frames moves to
        // 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(from + (to - from) * t);
        stepFrames(1);
    }
    touchUp(to);
}

void scrollWheel(Vec2 designPoint, float notches) { Director::instance().events().wheelScrolled(designPoint, notches); }

void pressKey(KeyCode key) {
    Director::instance().events().keyPressed(key);
    Director::instance().events().keyReleased(key);
}

void typeText(const std::string& utf8) {
    // Line breaks press return; everything else is typed as one piece between them.
    std::string pending;
    auto flush = [&] {
        // Looked up at every flush, because a return may have changed the target. Without one the
        // pending text is dropped.
        const TextInputTarget* target = getTextInputTarget();
        if (!pending.empty() && target && target->onText) target->onText(pending);
        pending.clear();
    };
    for (char c : utf8) {
        if (c != '\n') {
            pending += c;
            continue;
        }
        flush();
        const TextInputTarget* target = getTextInputTarget();
        if (target && target->onReturn) target->onReturn();
    }
    flush();
}

// Descends one level per tag. An empty list gives the root itself, and a tag not found gives null.
Node* findByTags(Node* root, const std::vector<int>& tags) {
    Node* node = root;
    for (int tag : tags) {
        if (!node) return nullptr;
        Node* child = node->getChildByTag(tag);
        // A scroll view's content sits in its inner container, which has no tag of its own.
        if (!child)
            if (auto* view = dynamic_cast<ScrollView*>(node)) child = view->getInnerContainer()->getChildByTag(tag);
        node = child;
    }
    return node;
}

std::vector<int> parseTagPath(const std::string& path) {
    std::vector<int> tags;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        // Empty parts are skipped, so "/3//7/" gives 3 and 7.
        if (!part.empty()) {
            char* end = nullptr;
            const long value = std::strtol(part.c_str(), &end, 10);
            // strtol stops at the first character it can't use, so "12x" leaves `end` on the x and
            // is rejected.
            if (*end != '\0' || value < INT32_MIN || value > INT32_MAX)
                throw std::invalid_argument("bad tag \"" + part + "\" in tag path \"" + path + "\"");
            tags.push_back(static_cast<int>(value));
        }
        start = slash + 1;
    }
    return tags;
}

namespace {

// Adds a node before its descendants, the starting node included; `node` must not be null.
void collect(Node* node, int tag, std::vector<Node*>& out) {
    if (node->getTag() == tag) out.push_back(node);
    for (auto& c : node->getChildren()) collect(c.get(), tag, out);
}

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

std::string number(float v) {
    char buffer[32];
    // Two decimals at most: 12.3456 prints as 12.35. %g also keeps six significant digits, so
    // 12345.67 prints as 12345.7.
    std::snprintf(buffer, sizeof buffer, "%g", std::fabs(v) < 5e-4f ? 0.0f : std::round(v * 100) / 100);
    return buffer;
}

void dump(const Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += className(*node);
    out += " tag=" + std::to_string(node->getTag());
    if (!node->getName().empty()) out += " name=\"" + node->getName() + "\"";
    out += " z=" + std::to_string(node->getLocalZOrder());
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    out += " size=(" + number(node->getContentSize().width) + "," + number(node->getContentSize().height) + ")";
    out += std::string(" visible=") + (node->isVisible() ? "1" : "0");
    out += " opacity=" + std::to_string(node->getOpacity());
    // describe() starts with the engine class name; the rest is the node's own detail.
    const std::string details = node->describe();
    const std::size_t space = details.find(' ');
    // Without a space there is no detail, and nothing is added.
    if (space != std::string::npos) out += " " + details.substr(space + 1);
    out += "\n";
    for (auto& c : node->getChildren()) dump(c.get(), depth + 1, out);
}

}  // namespace

// The pointers own nothing and last only as long as the tree keeps the nodes.
std::vector<Node*> findAllByTag(Node* root, int tag) {
    std::vector<Node*> out;
    if (root) collect(root, tag, out);
    return out;
}

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace engine::testing
