// SPDX-License-Identifier: GPL-3.0-or-later
// Writes kestrum-cli's bash completion to standard output; the build runs it.
#include <cstdio>

#include "BashCompletion.h"
#include "CliOptions.h"

int main() {
    const std::string script = BashCompletionScript(DescribeOptions());
    return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
