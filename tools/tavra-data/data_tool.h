#pragma once
// The command line of tavra-data, and the commands it runs.
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace tavra {

// Runs tavra-data on argv[1..]; returns the exit status. With `describe`, hands it the
// command line and returns 0 without parsing.
int RunDataTool(const std::vector<std::string>& args, const DescribeCommandLine& describe = {});

}  // namespace tavra
