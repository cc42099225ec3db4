// Which text-input target has the keyboard focus (main thread only).
#include "engine/core/View.h"

namespace engine {
namespace {

const TextInputTarget*& focusedTarget() {
    static const TextInputTarget* target = nullptr;
    return target;
}

}  // namespace

void setTextInputTarget(const TextInputTarget* target) { focusedTarget() = target; }

const TextInputTarget* getTextInputTarget() { return focusedTarget(); }

}  // namespace engine
