#pragma once
// Plays a script against a running session, as fast as it can, in frames of 1/30 s.
#include <string>
#include <vector>

#include "host/Script.h"
#include "host/Session.h"

namespace host {

struct ScriptResult {
    bool ok = true;
    int line = 0;         // the failing line
    std::string message;  // why
};

ScriptResult runScript(Session& session, const std::vector<ScriptCommand>& commands);

}  // namespace host
