#pragma once
// The long page of the list screens (shop, records): a content layer as wide as the screen in
// a vertical scroll view that hangs from the top of the visible area and ends 100 points above
// its bottom; the header and footer are drawn over its two ends. The page starts at its top.
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"

struct ScrollPage {
    engine::ScrollView* view = nullptr;
    engine::Layer* content = nullptr;  // heights on it are measured from its top edge
    float top() const { return content ? content->getContentSize().height : 0; }
};

// Adds the page to `screen`: the content layer is the screen's size plus `extraHeight` tall
// and goes into the view with z-order and tag `contentTag`, the view with `viewTag`.
ScrollPage addScrollPage(engine::Node* screen, float extraHeight, int contentTag, int viewTag);
