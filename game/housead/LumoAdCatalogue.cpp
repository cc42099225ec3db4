/*
 * Turns the reply's text into a catalogue in two stages. Size, depth and syntax first decide
 * whether the reply is taken at all; then each key is read by itself, and a missing or mistyped
 * one becomes an empty value without spoiling the rest. The helpers check a value's type before
 * converting it, so a wrong type raises no exception.
 */
#include "game/housead/LumoAdCatalogue.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Utf8.h"

using nlohmann::json;

namespace {

// A popup is a few lines on one window: a longer text is cut, and says so with "……".
std::string cappedText(const std::string& text, std::size_t maxChars) {
    // The limit counts characters, not bytes, and the mark comes on top of it: a button word of 13
    // characters becomes 12 plus "……".
    if (engine::utf8::length(text) <= maxChars) return text;
    return engine::utf8::prefix(text, maxChars) + "……";
}

// JSON numbers become int by truncation; one beyond int's range stops at its ends.
std::optional<int> intAt(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    const double value = std::trunc(found->get<double>());
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined. So 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT_MAX.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::string stringAt(const json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The objects of the array at `key`, at most kMaxRecords of them; other elements are skipped.
template <class Record, class Fill>
std::vector<Record> recordsAt(const json& reply, const char* key, Fill fill) {
    std::vector<Record> records;
    auto found = reply.find(key);
    if (found == reply.end() || !found->is_array()) return records;
    for (const auto& element : *found) {
        // Skipped before the limit is tested, so other elements use up no places: of 5 strings and
        // 20 objects, all 20 objects are kept.
        if (!element.is_object()) continue;
        if (records.size() == LumoAdCatalogue::kMaxRecords) break;
        Record record;
        fill(element, record);
        records.push_back(std::move(record));
    }
    return records;
}

// Fills what ads and banners have in common; only the picture's key differs. An element without a
// picture string is still kept, with imageUrls empty, and LumoAdManager's checks turn it down
// later.
template <class Record>
void fillAd(const json& element, Record& ad, const char* pictureKey) {
    ad.urlSchemes = stringAt(element, "iosurlschemes");
    ad.iosUrl = stringAt(element, "iosurl");
    auto picture = element.find(pictureKey);
    if (picture != element.end() && picture->is_string()) ad.imageUrls.push_back(picture->get<std::string>());
}

}  // namespace

std::optional<LumoAdCatalogue> readLumoAdCatalogue(std::string_view text) {
    if (text.size() > LumoAdCatalogue::kMaxBytes) return std::nullopt;
    bool tooDeep = false;
    // The outermost object starts at depth 0, so 16 nested levels pass and the 17th sets the flag.
    const json::parser_callback_t depthGuard = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= LumoAdCatalogue::kMaxDepth) {
            tooDeep = true;
            return false;  // drop what lies below; the whole reply is refused afterwards
        }
        return true;
    };
    const json reply = json::parse(text.begin(), text.end(), depthGuard, /*allow_exceptions=*/false);
    // The flag is needed because a dropped branch leaves a reply that looks whole. A syntax error
    // shows up as a discarded value, since exceptions are off; an array or a bare number parses
    // but is no catalogue.
    if (tooDeep || reply.is_discarded() || !reply.is_object()) return std::nullopt;

    LumoAdCatalogue catalogue;
    // A missing switch stays nullopt, distinct from 0, so that applySwitches() leaves the saved
    // value alone.
    catalogue.reviewVersion = intAt(reply, "review_version");
    catalogue.adVisible = intAt(reply, "ad_visible");
    catalogue.ads = recordsAt<LumoAd>(reply, "lumoad", [](const json& e, LumoAd& ad) { fillAd(e, ad, "imageurl1"); });
    catalogue.banners = recordsAt<LumoAdBanner>(reply, "lumoadbanner", [](const json& e, LumoAdBanner& banner) {
        fillAd(e, banner, "imageurl");
    });
    catalogue.icons = recordsAt<LumoAdIcon>(reply, "lumoadicon", [](const json& e, LumoAdIcon& icon) {
        icon.urlSchemes = stringAt(e, "iosurlschemes");
        icon.imageUrl = stringAt(e, "imageurl");
        icon.iosUrl = stringAt(e, "iosurl");
    });
    auto popUp = reply.find("popup");
    if (popUp != reply.end() && popUp->is_object()) {
        PopUp& p = catalogue.popUp;
        p.urlSchemes = stringAt(*popUp, "urlschemes");
        p.iosUrl = stringAt(*popUp, "iosurl");
        p.text = cappedText(stringAt(*popUp, "text"), LumoAdCatalogue::kMaxPopupChars);
        p.yes = cappedText(stringAt(*popUp, "yes"), LumoAdCatalogue::kMaxButtonChars);
        p.no = cappedText(stringAt(*popUp, "no"), LumoAdCatalogue::kMaxButtonChars);
        // A popup without a version counts as 0, which is not newer than a saved version of 0 or
        // more, so it is then not shown.
        p.version = intAt(*popUp, "version").value_or(0);
        p.received = true;
    }
    return catalogue;
}
