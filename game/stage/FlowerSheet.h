#pragma once
// What the flower window and the keeper's present share: the flower sprite sheet, which each
// loads when it opens and releases when it closes, and the words about the flowers.

namespace flowersheet {

inline constexpr const char* kSheet = "images/game_flower";  // .plist and .png
inline constexpr const char* kNote = "进行善行作为谢礼得到的花。供在坟墓上1天后就会枯萎，尽量每天替换吧。";

}  // namespace flowersheet
