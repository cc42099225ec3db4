#include "game/stage/SharePicture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"

std::shared_ptr<engine::RenderTarget> composeSharePicture(const std::string& capturePath) {
    auto& director = engine::Director::instance();
    // The file was just rewritten: a texture cached under its name would be the last share's.
    director.textures().removeTextureForKey(capturePath);
    auto capture = engine::Sprite::create(capturePath);
    director.textures().removeTextureForKey(capturePath);  // kept by the sprite only while composing
    const auto captureSize = capture->getContentSize();
    if (captureSize.width <= 0 || captureSize.height <= 0) {
        engine::logWarn("share: the capture %s cannot be read", capturePath.c_str());
        return nullptr;
    }

    // The capture holds the window's pixels; the band is drawn for the design screen. Scaled to
    // the visible design area, the band covers exactly what lies under the stage.
    const auto visible = director.getVisibleSize();
    const int width = static_cast<int>(std::lround(visible.width));
    const int height = static_cast<int>(std::lround(visible.height));
    auto target = engine::RenderTarget::create(width, height);
    capture->setAnchorPoint({0, 0});
    capture->setPosition(0, 0);
    capture->setScale(static_cast<float>(width) / captureSize.width, static_cast<float>(height) / captureSize.height);
    auto band = engine::Sprite::create("footer_ad_bg.png");
    band->setAnchorPoint({0.5f, 0});
    band->setPosition(static_cast<float>(width) * 0.5f, 0);

    target->beginWithClear({0, 0, 0, 0});
    target->drawNode(*capture);
    target->drawNode(*band);
    target->end();
    const std::string picturePath = engine::FileUtils::instance().getWritablePath() + kSharePictureFile;
    if (!target->saveToFile(picturePath))
        engine::logWarn("share: the composed picture was not saved; the capture is shared as it is");
    return target;
}
