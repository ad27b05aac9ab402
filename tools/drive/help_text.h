// SPDX-License-Identifier: MIT
// What quendrix-drive --help prints: how to run it, every command of the scenario language
// and the lines the program's actions print.
#pragma once

#include <QByteArray>
#include <QList>

namespace quendrix::drive {

struct CommandHelp {
    const char* word;      // the command word, as the script reader knows it
    const char* synopsis;  // the word with its arguments
    const char* does;
};

// Every command, in the order a script uses them: setting up, acting, printing, ending.
const QList<CommandHelp>& commandHelp();

// The whole text of --help.
QByteArray helpText();

}  // namespace quendrix::drive
