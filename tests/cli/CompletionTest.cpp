// SPDX-License-Identifier: GPL-3.0-or-later
// What the shell's completion offers comes from the option table: every word it offers for a
// value is one the tool takes, and every option --help lists is offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BashCompletion.h"
#include "CliOptions.h"

namespace {

ParsedCommandLine::Action ActionOf(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"kestrum-cli"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data()).action;
}

// The words that make an option's run complete: those that draw over a picture need it.
std::vector<std::string> WithWhatItNeeds(const std::string& name, const std::string& value) {
    if (name == "--contours") return {"--potential-png", "p.png", name, value};
    return {name, value};
}

// Whether `word` stands in `script` as a whole word of a list: between blanks or quotes.
bool HasWord(const std::string& script, const std::string& word) {
    const auto bounds = [](char c) { return c == ' ' || c == '\''; };
    for (std::size_t at = script.find(word); at != std::string::npos;
         at = script.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if (at > 0 && bounds(script[at - 1]) && end < script.size() && bounds(script[end]))
            return true;
    }
    return false;
}

}  // namespace

TEST(Completion, EveryOfferedValueIsTakenByTheTool) {
    int optionsWithChoices = 0;
    for (const OptionDescription& option : DescribeOptions()) {
        if (option.choices.empty()) continue;
        ++optionsWithChoices;
        for (const std::string& choice : option.choices) {
            EXPECT_EQ(ActionOf(WithWhatItNeeds(option.name, choice)),
                      ParsedCommandLine::Action::Run)
                << option.name << " " << choice;
        }
    }
    // The palettes, the methods, the finish-up sweeps, the scales and the contour levels.
    EXPECT_GE(optionsWithChoices, 5);
}

TEST(Completion, OffersEveryOptionOfTheHelp) {
    const std::string usage = UsageText();
    const std::string script = BashCompletionScript(DescribeOptions());
    for (const OptionDescription& option : DescribeOptions()) {
        EXPECT_NE(usage.find("  " + option.name), std::string::npos) << option.name;
        EXPECT_TRUE(HasWord(script, option.name)) << option.name;
        // A switch takes no value, so nothing is offered after it.
        if (option.argument.empty()) {
            EXPECT_TRUE(option.choices.empty()) << option.name;
        }
    }
}
