#pragma once
// The ready-made message that goes with a shared picture of the grave: the player's name,
// the income per second, the hashtag, and the game's web page after a full-width space.
#include <cstddef>
#include <string>

// The share dialogs take at most this many bytes of text.
constexpr std::size_t kShareMessageMaxBytes = 255;

// `incomePerSecond` is shown with one decimal. A message that would be too long loses its tail
// at a character boundary, so the text handed on is always whole UTF-8.
std::string makeShareMessage(const std::string& name, double incomePerSecond, const std::string& webPageUrl);
