// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion of kestrum-cli, written from its option table by the build, so that what
// the shell offers is always what the tool takes.
#pragma once

#include <string>
#include <vector>

#include "CliOptions.h"

// A bash script that completes the option names, the words of an option whose value is one of a
// fixed set, and file names after an option that takes a file. A value given as --name=VALUE is
// completed as well.
std::string BashCompletionScript(const std::vector<OptionDescription>& options);
