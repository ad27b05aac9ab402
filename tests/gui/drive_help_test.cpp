// SPDX-License-Identifier: MIT
// quendrix-drive --help: its command list is the script reader's.
#include <gtest/gtest.h>

#include <algorithm>

// NOLINTBEGIN(bugprone-suspicious-include): the driver is a program, its sources are tested.
#include "../../tools/drive/help_text.cpp"
// NOLINTEND(bugprone-suspicious-include)
#include "../../tools/drive/script.h"

namespace quendrix::drive {
namespace {

// Holds the help table against the script reader in three ways: both must know the same words,
// each synopsis must begin with its word and stand in the printed text, and a line made from each
// synopsis must parse. The tests walk commandHelp(), so a new entry is covered at once, though a
// new kind of placeholder also needs a filler in the last test.
QList<QByteArray> helpWords() {
    QList<QByteArray> words;
    for (const CommandHelp& command : commandHelp()) words.append(command.word);
    return words;
}

TEST(DriveHelp, ListsExactlyTheCommandsTheReaderAccepts) {
    QList<QByteArray> listed = helpWords();
    // Only the help side is sorted, so commandWords() must already come in ascending order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, commandWords());
}

TEST(DriveHelp, EachSynopsisStartsWithItsCommandAndIsInTheText) {
    const QByteArray text = helpText();
    for (const CommandHelp& command : commandHelp()) {
        const QByteArray synopsis = command.synopsis;
        // The added blank stops a longer word with the same beginning from passing.
        EXPECT_TRUE(synopsis == command.word || synopsis.startsWith(QByteArray(command.word) + ' '))
            << synopsis.constData();
        EXPECT_TRUE(text.contains("\n  " + synopsis + ' ')) << synopsis.constData();
    }
}

TEST(DriveHelp, EveryListedCommandIsReadWithTheArgumentsItsSynopsisShows) {
    // The synopsis's placeholders filled with words each command accepts.
    for (const CommandHelp& command : commandHelp()) {
        QByteArray line = command.synopsis;
        line.replace("[CONTENT]", "x").replace("NAME...", "a b").replace("[missing]", "missing");
        line.replace("SETTING [VALUE...]", "play on").replace("yes|no|cancel", "yes");
        // "yes|no" has to come after "yes|no|cancel", or it would leave "yes|cancel" behind.
        line.replace("up|down", "up").replace("yes|no", "yes").replace("WHAT", "preview");
        for (const char* placeholder : {"PATH", "TIMER", "MS", "CONTROL", "TEXT", "KEY", "SPINNER",
                                        "INDEX", "WINDOW", "WIDTH", "HEIGHT", "FOLDER", "COUNT"})
            line.replace(placeholder, QByteArray(placeholder) == "KEY" ? "Left" : "1");
        EXPECT_NO_THROW(parseScript(line + '\n')) << line.constData();
    }
}

}  // namespace
}  // namespace quendrix::drive
