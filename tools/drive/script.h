// SPDX-License-Identifier: MIT
// A scenario script read into its commands, each with the output lines expected under it.
// Reading checks everything that can be checked without running: the command words, the
// number of arguments, the quoting, the words that stand for numbers, keys and answers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace quendrix::drive {

struct ExpectedLine {
    int lineNumber = 0;
    QByteArray text;  // without the leading "> "
};

struct Command {
    int lineNumber = 0;
    QByteArray source;            // the line as it stands in the script
    QByteArray word;              // "click", "print", ...
    QList<QByteArray> arguments;  // quotes taken off, escapes resolved, "@" not yet replaced
    QList<ExpectedLine> expected;
};

// One line of the script as the transcript keeps it: a command, or a line that is not one
// (a comment or a blank line), kept so that a transcript reads like its script.
struct ScriptLine {
    int commandIndex = -1;  // -1 for a comment or a blank line
    QByteArray source;
};

struct Script {
    QList<Command> commands;
    QList<ScriptLine> lines;  // every line but the expected ones, in order
    int lastLineNumber = 0;
};

// Why a script cannot be run, with the line it is on.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int lineNumber, const std::string& message)
        : std::runtime_error(message), lineNumber_(lineNumber) {}
    int lineNumber() const { return lineNumber_; }

private:
    int lineNumber_;
};

// Splits a command line into its words: blank-separated, a word in double quotes may hold
// blanks and the escapes \" \\ \n \r \t \xHH. Raises ScriptError on a malformed line.
QList<QByteArray> splitWords(const QByteArray& line, int lineNumber);

// Reads the whole script; raises ScriptError for the first line that cannot be run.
Script parseScript(const QByteArray& text);

// The Qt key code of a key name without "Key_" ("Left", "Return", "A"), or 0 when Qt has
// no key of that name.
int keyCodeByName(const QByteArray& name);

// Every command word the reader accepts, sorted.
QList<QByteArray> commandWords();

// A number of the script: decimal digits only, within 0 .. 2^31-1; -1 when it is not one.
int scriptNumber(const QByteArray& word);

}  // namespace quendrix::drive
