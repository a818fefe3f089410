/*
 * Sets argument lists and compares the one problem, if any, that CommandLine::Problem reports for
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

using namespace engine;

namespace {
struct ProblemCase {
    std::vector<std::string> args;
    std::optional<std::string> problem;
};

class CommandLineTest : public ::testing::Test {
protected:
    // The arguments are kept outside the test object, so they are cleared for the tests that
    // follow.
    void TearDown() override { CommandLine::Set(std::vector<std::string>{}); }
};

TEST_F(CommandLineTest, ProblemNamesTheFirstArgumentThatIsNoOption) {
    const ProblemCase cases[] = {
        {{}, std::nullopt},
        {{"--data-dir", "/tmp/a", "--help"}, std::nullopt},
        {{"--data-dir", "--help"}, std::nullopt},  // a word that looks like an option is still the value
        {{"--datadir", "/tmp/a"}, "unknown option: --datadir"},
        {{"--help", "stray"}, "unknown option: stray"},
        {{"--help", "--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", "/tmp/a", "--data-dir"}, "--data-dir needs a value"},
        {{"-x", "--nope"}, "unknown option: -x"},
    };
    for (const auto& c : cases) {
        CommandLine::Set(c.args);
        // The first list names options that take the next word as their value, the second those
        // that stand alone; --data-dir as the last word therefore has none to take.
        EXPECT_EQ(CommandLine::Problem({"--data-dir"}, {"--help"}), c.problem)
            << ::testing::PrintToString(c.args);
    }
}
}  // namespace
