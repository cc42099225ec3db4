/*
 * Turns the tag lists into constant tables and finds a tag's value by its name. A list with runs
 * is expanded twice: into the table handed out to callers, where a run is one entry, and into a
 * private table of the names that end the runs. valueOf picks the registry by the name's prefix,
 * then tries the first table and, failing that, the second.
 */
#include "game/Tags.h"

namespace tags {
namespace {

#define TOMBVALE_TAG_ENTRY(name, value) Entry{#name, (value), (value), nullptr},
#define TOMBVALE_SPAN_ENTRY(first, firstValue, last, lastValue) Entry{#first, (firstValue), (lastValue), nullptr},
#define TOMBVALE_ALIAS_ENTRY(name, other) Entry{#name, (other), (other), #other},
#define TOMBVALE_TAG_TABLE(LIST) LIST(TOMBVALE_TAG_ENTRY, TOMBVALE_SPAN_ENTRY, TOMBVALE_ALIAS_ENTRY)

// The last of a run answers to its own name too (kTagSoulLast), as in the code.
#define TOMBVALE_NO_NAME(...)
#define TOMBVALE_SPAN_LAST_ENTRY(first, firstValue, last, lastValue) Entry{#last, (lastValue), (lastValue), #first},
// Each entry macro brings its own trailing comma, so the tags and aliases dropped here leave no
// stray commas in the array.
#define TOMBVALE_SPAN_LAST_TABLE(LIST) LIST(TOMBVALE_NO_NAME, TOMBVALE_SPAN_LAST_ENTRY, TOMBVALE_NO_NAME)

namespace config {
using namespace Config;
constexpr Entry kTable[] = {TOMBVALE_TAG_TABLE(TOMBVALE_CONFIG_TAGS)};
constexpr Entry kLasts[] = {TOMBVALE_SPAN_LAST_TABLE(TOMBVALE_CONFIG_TAGS)};
}  // namespace config

namespace opening {
using namespace OpeningTags;
constexpr Entry kTable[] = {TOMBVALE_TAG_TABLE(TOMBVALE_OPENING_TAGS)};
constexpr Entry kLasts[] = {TOMBVALE_SPAN_LAST_TABLE(TOMBVALE_OPENING_TAGS)};
}  // namespace opening

namespace loading {
using namespace LoadingTags;
constexpr Entry kTable[] = {TOMBVALE_TAG_TABLE(TOMBVALE_LOADING_TAGS)};
}  // namespace loading

std::optional<int> find(std::span<const Entry> table, std::string_view name) {
    for (const auto& entry : table) {
        if (name == entry.name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace

std::span<const Entry> configTags() { return config::kTable; }
std::span<const Entry> openingTags() { return opening::kTable; }
std::span<const Entry> loadingTags() { return loading::kTable; }

std::optional<int> valueOf(std::string_view name) {
    constexpr std::string_view kOpening = "OpeningTags::";
    constexpr std::string_view kLoading = "LoadingTags::";
    if (name.starts_with(kOpening)) {
        name.remove_prefix(kOpening.size());
        if (auto value = find(opening::kTable, name)) return value;
        // kTagPlateFirst ends its run, which kTable holds under kTagPlateLast (10), so its 16 is
        // found only here.
        return find(opening::kLasts, name);
    }
    if (name.starts_with(kLoading)) return find(loading::kTable, name.substr(kLoading.size()));
    if (name.starts_with("Config::")) name.remove_prefix(8);
    // A name without a prefix is looked up in Config alone: kTagGrave gives 30,
    // OpeningTags::kTagGrave gives 9.
    if (auto value = find(config::kTable, name)) return value;
    return find(config::kLasts, name);
}

}  // namespace tags
