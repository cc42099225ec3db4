/*
 * Builds a tall content layer, puts it into a vertical scroll view on the screen and returns plain
 * pointers to both, which the screen's tree keeps alive.
 */
#include "game/ui/ScrollPage.h"

#include "engine/core/Director.h"

ScrollPage addScrollPage(engine::Node* screen, float extraHeight, int contentTag, int viewTag) {
    auto& director = engine::Director::instance();
    const auto visible = director.getVisibleSize();
    const auto origin = director.getVisibleOrigin();
    const auto screenSize = screen->getContentSize();

    auto content = engine::Layer::create();
    content->setContentSize({screenSize.width, screenSize.height + extraHeight});

    auto view = engine::ScrollView::create({screenSize.width, visible.height - 100});
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceEnabled(true);
    // The scroll range is taken from the content's height here: a screen of 1136 with 400 extra
    // gives 1536.
    view->setInnerContainerSize(content->getContentSize());
    view->setAnchorPoint({0.5f, 1.0f});
    view->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height);
    view->addContent(content, contentTag, contentTag);
    // Where the top lies depends on the view's and the page's heights, so the jump follows both.
    view->jumpToTop();
    screen->addChild(view, viewTag, viewTag);
    return {view.get(), content.get()};
}
