#pragma once
// How the player wants numbers shown, kept with the other switches in the settings file.
namespace displaysettings {

inline constexpr const char* SHORT_NUMBERS_KEY = "shortNumberKey";

// Large numbers in the header shortened with 万, 亿 and 万亿 (off unless the player turns it on).
bool shortNumbers();
void setShortNumbers(bool on);

}  // namespace displaysettings
