#pragma once
// The in-memory clipboard of tests, shared by the desktop's and the browser's clipboard.
#include <optional>
#include <string>

namespace engine::clipboard::detail {

// The test clipboard, or nullptr while the platform's is used.
std::optional<std::string>* memory();

}  // namespace engine::clipboard::detail
