#pragma once
// Tappable cells on a scrolling page. A cell is a picture with an invisible touch button laid
// exactly over it; the button lets its touches through, so a finger on a cell still scrolls
// the page. A touch opens the cell only if the page moved less than 5 points between the
// touch's start and its end: a drag or a fling never opens anything.
#include <functional>

#include "engine/scene/Button.h"
#include "engine/scene/ScrollView.h"

class ListCells {
public:
    // The cell's button: stretched over its picture, or at the button picture's own size.
    enum class Fit { Picture, OwnSize };

    void setPage(engine::ScrollView* page) { page_ = page; }
    // Adds to `parent` (z-order and tag `tag`) a button over `picture`, visible (and so
    // touchable) only while `openable`. `open` runs after the click sound.
    engine::Button* addButton(engine::Node* parent, const engine::Node& picture, int tag, bool openable,
                              std::function<void()> open, Fit fit = Fit::Picture);
    float getTouchStartY() const { return touchStartY_; }

private:
    float pageY() const;
    engine::ScrollView* page_ = nullptr;
    float touchStartY_ = 0;  // the page's position when the last cell touch began
};
