// tavra-data: the data publisher's tool (its command line and commands: main.cpp).
#include <string>
#include <vector>

#include "tavra-data/data_tool.h"

int main(int argc, char** argv) {
  return tavra::RunDataTool(std::vector<std::string>(argv + 1, argv + argc));
}
