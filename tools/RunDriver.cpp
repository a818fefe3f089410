// Plays seeded runs headless and prints, for each, the outcome, the wave reached, the hit points at
// each wave's end and the trace hash, then a summary; two runs of one seed print the same hash.
// `run_driver --help` (or any unknown option) prints the usage.
#include <iostream>
#include <string>
#include <vector>

#include "Battle/Headless/RunDriver.h"

#ifndef CHAMBERS_TEST_CONTENT_DIR
#define CHAMBERS_TEST_CONTENT_DIR "tests/content"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunDriverMain(args, std::cout, std::cerr, CHAMBERS_TEST_CONTENT_DIR);
}
