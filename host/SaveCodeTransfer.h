#pragma once
// The transfer code on the command line: "--export-code" prints the save of a data directory
// as the code the settings window shows; "--import-code CODE" ("-": read from standard input)
// installs the save a code holds, through the same checks as "--import-save".
#include <string>

#include "host/SaveTransfer.h"

namespace host {

// On success the code is in `message`.
TransferResult exportCode(const std::string& dataDir);
TransferResult importCode(const std::string& dataDir, const std::string& code);

// What a code's refusal means, in one line for the command line.
std::string codeRefusalReason(int refusal);

}  // namespace host
