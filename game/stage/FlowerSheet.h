#pragma once
// What the flower window and the keeper's present share: the flower sprite sheet, which each
// loads when it opens and releases when it closes (the words about the flowers are the strings
// table's "flower.note").

namespace flowersheet {

inline constexpr const char* kSheet = "images/game_flower";  // .plist and .png

}  // namespace flowersheet
