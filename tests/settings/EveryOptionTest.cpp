// Every long option of every command and drill, from the table tonvera-cli
// dispatches on: it can be set in the settings file (at the top and in its
// own section), config shows where it came from, and the command line
// overrides it.

#include "CommandTable.h"
#include "Commands.h"
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera::cli {
namespace {

bool CommandLineOnly(std::string_view name)
{
    return name == "help" || name == "version" || name == "output" || name == "seed";
}

std::string Shown(const std::string &section, const settings::SettingsFile &file)
{
    std::vector<std::string> words{"config"};
    for (std::size_t start = 0; start <= section.size();) {
        const std::size_t blank = std::min(section.find(' ', start), section.size());
        words.push_back(section.substr(start, blank - start));
        start = blank + 1;
    }
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    testing::internal::CaptureStdout();
    const int status = RunConfig(std::span(argv).subspan(1), file);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    return out;
}

TEST(EveryOption, CanBeSetShownAndOverridden)
{
    const settings::CommandTable commands = SettingsCommands();
    // Every command that takes options, and every drill.
    std::vector<std::string_view> sections;
    for (const settings::CommandOptions &command : commands)
        sections.push_back(command.section);
    for (const std::string_view wanted :
         {"render", "play", "groups", "check", "train", "progress", "decode", "send", "drill signs",
          "drill calls", "drill words", "drill pileup"})
        EXPECT_NE(std::find(sections.begin(), sections.end(), wanted), sections.end()) << wanted;

    for (const settings::CommandOptions &command : commands) {
        const std::string section(command.section);
        SCOPED_TRACE(section);
        std::string text = "[" + section + "]\n";
        std::vector<settings::Option> settable;
        for (const settings::Option &option : command.options)
            if (!CommandLineOnly(option.name)) {
                text += std::string(option.name) + " = " + (option.takesValue ? "7" : "yes") + "\n";
                settable.push_back(option);
            }
        const settings::SettingsFile file = settings::ParseSettings(text, "my.conf", commands);
        const std::string shown = Shown(section, file);
        for (std::size_t i = 0; i < settable.size(); ++i) {
            const std::string name(settable[i].name);
            const bool flag = !settable[i].takesValue;
            SCOPED_TRACE(name);
            const std::string place = "my.conf, line " + std::to_string(i + 2);
            const std::string value = flag ? "yes" : "7";
            // In force where it came from, refused by the command ("rate = 7"),
            // or given way to a later setting it rules out (wpm to dot).
            const bool inForce = shown.find("  " + name + " = " + value) != std::string::npos &&
                                 (shown.find(place + "\n") != std::string::npos ||
                                  shown.find(place + " (refused: ") != std::string::npos);
            const bool givenWay =
                shown.find("(" + name + " = " + value + " of " + place + " gives way to --") !=
                std::string::npos;
            EXPECT_TRUE(inForce || givenWay) << shown;

            // At the top of the file too, through config set's edit.
            const settings::SettingsFile top = settings::ParseSettings(
                settings::WithSetting("", "my.conf", name, flag ? "yes" : "7", commands), "my.conf",
                commands);
            EXPECT_EQ(ParsedArgs(command.options, {}, top, section).FileLine(name), 1);

            std::string option = "--" + name + (flag ? "" : "=8");
            char *argv[] = {option.data()};
            const ParsedArgs overridden(command.options, argv, file, section);
            EXPECT_EQ(overridden.Value(name), flag ? "" : "8");
            EXPECT_EQ(overridden.FileLine(name), std::nullopt);
        }
    }
}

} // namespace
} // namespace tonvera::cli
