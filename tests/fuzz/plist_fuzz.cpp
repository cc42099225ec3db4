// Feeds arbitrary bytes to the property-list reader. Whatever parses must also survive the
// writer: writing, reading and writing again gives the same text (a save never drifts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"

using engine::FileUtils;
using engine::Value;

namespace {

template <typename Container>
void checkStable(const Container& parsed, std::optional<Container> (*parse)(const std::string&)) {
    const std::string once = FileUtils::serialize(Value(parsed));
    auto again = parse(once);
    if (!again) std::abort();  // our own output must always read back
    if (FileUtils::serialize(Value(*again)) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto map = FileUtils::parseValueMap(text)) checkStable(*map, &FileUtils::parseValueMap);
    if (auto vec = FileUtils::parseValueVector(text)) checkStable(*vec, &FileUtils::parseValueVector);
    return 0;
}
