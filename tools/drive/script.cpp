// SPDX-License-Identifier: MIT
#include "script.h"

#include <QMetaEnum>
#include <map>

namespace quendrix::drive {

namespace {

// Turns the bytes of a scenario script into a Script and refuses a malformed one as a whole,
// before any command has run. parseScript() sorts the lines into comments, expected output and
// commands; splitWords() cuts a command line into arguments and resolves escapes, and
// checkCommand() tests their number and form. Each problem found is thrown as a ScriptError with
// its line number, so the first one ends the parse. Whether a named control, timer or slide exists
// is not checked here. keyCodeByName() and scriptNumber() report failure by value, with 0 and -1.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns -1 for anything but a hexadecimal digit, which leaves 0 free as the value of '0'.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// For error messages only: the word is wrapped as it is, without escaping quotes inside it.
std::string quoted(const QByteArray& word) {
    return "\"" + word.toStdString() + "\"";
}

// How many arguments each command takes, and what they must be.
struct Arity {
    // Both bounds are inclusive, so {1, 2} accepts one or two arguments.
    int minimum;
    int maximum;  // -1: any number
};

// The parser's full list of commands: a word absent here is unknown. Being a sorted map, it also
// gives commandWords() its bytewise order.
const std::map<QByteArray, Arity>& commandArities() {
    static const std::map<QByteArray, Arity> arities = {
        {"file", {1, 2}},    {"mkdir", {1, 1}},    {"phonebook", {0, -1}}, {"start", {0, 0}},
        {"tick", {1, 1}},    {"wait", {1, 1}},     {"type", {2, 2}},       {"set", {2, 2}},
        {"key", {2, 2}},     {"spin", {2, 2}},     {"pick", {2, 2}},       {"click", {1, 1}},
        {"close", {1, 1}},   {"opendir", {1, 1}},  {"answer", {1, 1}},     {"choose", {1, -1}},
        {"cancel", {0, 0}},  {"connect", {0, 0}},  {"print", {1, 2}},      {"end", {0, 0}},
        {"shell", {1, 2}},   {"restore", {1, 1}},  {"fifo", {1, 1}},       {"remember", {1, -1}},
        {"picture", {3, 3}}, {"pictures", {2, 2}}, {"drop", {2, -1}},
    };
    return arities;
}

// Relies on checkCommand() having ensured one or two arguments. Other words than the three tested
// here pass, whatever they are, as long as they stand alone.
void checkPrint(const Command& command) {
    const QByteArray& what = command.arguments.at(0);
    const bool takesArgument = what == "slide" || what == "file" || what == "files";
    if (takesArgument && command.arguments.size() < 2)
        throw ScriptError(command.lineNumber, "print " + what.toStdString() + ": missing argument");
    if (!takesArgument && command.arguments.size() > 1)
        throw ScriptError(command.lineNumber, "print: too many arguments");
    // Only the form is tested: "slide 0" passes, and describeSlide() later returns nothing for it.
    if (what == "slide" && scriptNumber(command.arguments.at(1)) < 0)
        throw ScriptError(command.lineNumber,
                          "print slide: not a number: " + quoted(command.arguments.at(1)));
}

void checkRemember(const Command& command) {
    const QByteArray& what = command.arguments.at(0);
    const auto count = command.arguments.size();
    // Always throws, so the checks below may read argument 1 right after a failed count has been
    // ruled out.
    const auto fail = [&](const std::string& reason) {
        throw ScriptError(command.lineNumber, "remember " + what.toStdString() + ": " + reason);
    };
    if (what == "folder" || what == "play") {
        if (count < 2) fail("missing argument");
        if (count > 2) fail("too many arguments");
        if (what == "play" && command.arguments.at(1) != "on" && command.arguments.at(1) != "off")
            fail("on or off expected: " + quoted(command.arguments.at(1)));
    } else if (what == "unusable") {
        if (count > 1) fail("too many arguments");
    } else if (what != "recent") {
        // "recent" passes with any number of paths, including none.
        throw ScriptError(command.lineNumber,
                          "remember: folder, play, recent or unusable expected: " + quoted(what));
    }
}

void checkCommand(const Command& command) {
    const auto found = commandArities().find(command.word);
    if (found == commandArities().end())
        throw ScriptError(command.lineNumber, "unknown command " + quoted(command.word));
    const Arity arity = found->second;
    const auto count = command.arguments.size();
    // The count checks come first because the lambdas and conditions below index arguments without
    // asking again whether they are there.
    if (count < arity.minimum)
        throw ScriptError(command.lineNumber, command.word.toStdString() + ": missing argument");
    if (arity.maximum >= 0 && count > arity.maximum)
        throw ScriptError(command.lineNumber, command.word.toStdString() + ": too many arguments");

    const auto argument = [&](int i) { return command.arguments.at(i); };
    const auto fail = [&](const std::string& what, const QByteArray& word) {
        throw ScriptError(command.lineNumber,
                          command.word.toStdString() + ": " + what + ": " + quoted(word));
    };
    if (command.word == "wait" && scriptNumber(argument(0)) < 0) fail("not a number", argument(0));
    // Index 0 is valid, being the first item; the upper end depends on the control and cannot be
    // known while parsing.
    if (command.word == "pick" && scriptNumber(argument(1)) < 0) fail("not an index", argument(1));
    if (command.word == "key" && keyCodeByName(argument(1)) == 0) fail("no such key", argument(1));
    if (command.word == "spin" && argument(1) != "up" && argument(1) != "down")
        fail("up or down expected", argument(1));
    if (command.word == "answer" && argument(0) != "yes" && argument(0) != "no" &&
        argument(0) != "cancel")
        fail("yes, no or cancel expected", argument(0));
    if (command.word == "shell" && argument(0) != "fails") fail("fails expected", argument(0));
    if (command.word == "shell" && count > 1 && argument(1) != "missing")
        fail("missing expected", argument(1));
    // Sizes start at 1, which also excludes the -1 of a word that is no number. With both wrong,
    // as in "picture a.png 0 x", the message names the width.
    if (command.word == "picture" &&
        (scriptNumber(argument(1)) < 1 || scriptNumber(argument(2)) < 1))
        fail("not a size", scriptNumber(argument(1)) < 1 ? argument(1) : argument(2));
    if (command.word == "pictures" && scriptNumber(argument(1)) < 1)
        fail("not a number", argument(1));
    if (command.word == "print") checkPrint(command);
    if (command.word == "remember") checkRemember(command);
}

}  // namespace

// Quotes count only at the start of a word: ab"c is one plain word with the quote in it, and a
// backslash outside quotes is an ordinary character.
QList<QByteArray> splitWords(const QByteArray& line, int lineNumber) {
    QList<QByteArray> words;
    qsizetype i = 0;
    const qsizetype size = line.size();
    while (true) {
        while (i < size && isBlank(line[i])) ++i;
        if (i >= size) break;
        QByteArray word;
        if (line[i] != '"') {
            while (i < size && !isBlank(line[i])) word += line[i++];
            words.append(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < size) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash as the last character leaves closed false, so the line is reported as
            // unterminated below.
            if (i >= size) break;
            const char escape = line[i++];
            switch (escape) {
                case '"':
                    word += '"';
                    break;
                case '\\':
                    word += '\\';
                    break;
                case 'n':
                    word += '\n';
                    break;
                case 'r':
                    word += '\r';
                    break;
                case 't':
                    word += '\t';
                    break;
                case 'x': {
                    // Here i is just past the x. For \x41 the digits are 4 and 1, giving 4 * 16 +
                    // 1 = 65, the letter A; values from 80 up become single raw bytes, not encoded
                    // characters.
                    const int high = i < size ? hexDigit(line[i]) : -1;
                    const int low = i + 1 < size ? hexDigit(line[i + 1]) : -1;
                    if (high < 0 || low < 0)
                        throw ScriptError(lineNumber, "\\x needs two hexadecimal digits");
                    word += static_cast<char>(high * 16 + low);
                    i += 2;
                    break;
                }
                default:
                    throw ScriptError(lineNumber, std::string("unknown escape \\") + escape);
            }
        }
        if (!closed) throw ScriptError(lineNumber, "unterminated quoted argument");
        // Refuses "a"b, which could otherwise be read as one word or two.
        if (i < size && !isBlank(line[i]))
            throw ScriptError(lineNumber, "a blank must follow a quoted argument");
        // Appended even when empty, so "" is how a script passes an empty argument.
        words.append(word);
    }
    return words;
}

QList<QByteArray> commandWords() {
    QList<QByteArray> words;
    for (const auto& [word, arity] : commandArities()) words.append(word);
    return words;
}

Script parseScript(const QByteArray& text) {
    Script script;
    QList<QByteArray> lines = text.split('\n');
    // A final line break starts no further line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    int lineNumber = 0;
    for (QByteArray line : lines) {
        ++lineNumber;
        // Scripts with CRLF line ends parse like those with LF; one carriage return at most is
        // dropped.
        if (line.endsWith('\r')) line.chop(1);
        // Used for this test alone. An indented # is therefore still a comment, while an indented
        // > is not an expected line and goes on to be read as a command.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) {
            // The -1 marks a line that belongs to no command; it is kept with its text.
            script.lines.append({-1, line});
            continue;
        }
        if (line.startsWith('>')) {
            if (line.size() > 1 && line[1] != ' ')
                throw ScriptError(lineNumber, "an expected line begins with \"> \"");
            if (script.commands.isEmpty())
                throw ScriptError(lineNumber, "an expected line before the first command");
            // mid(2) drops the mark and one blank, so further blanks count as output: ">  a"
            // expects " a", and a lone ">" expects an empty line.
            script.commands.last().expected.append({lineNumber, line.mid(2)});
            continue;
        }
        Command command;
        command.lineNumber = lineNumber;
        command.source = line;
        QList<QByteArray> words = splitWords(line, lineNumber);
        // At least one word is there, since blank lines were skipped above.
        command.word = words.takeFirst();
        command.arguments = words;
        checkCommand(command);
        // Must precede the append: the size before it is the index the command is about to get, 0
        // for the first.
        script.lines.append({static_cast<int>(script.commands.size()), line});
        script.commands.append(command);
    }
    // Counts comments, blanks and expected lines too; it is 0 for an empty script.
    script.lastLineNumber = lineNumber;
    return script;
}

// Takes the enumerator's name without its prefix, so "Left" is looked up as Key_Left, with case
// mattering. An unknown name gives 0, which checkCommand() takes as a refusal.
int keyCodeByName(const QByteArray& name) {
    if (name.isEmpty()) return 0;
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    bool found = false;
    const int value = keys.keyToValue(("Key_" + name).constData(), &found);
    return found ? value : 0;
}

int scriptNumber(const QByteArray& word) {
    // Ten digits are enough for the largest int, 2147483647, and keep the sum below far from
    // overflowing a long long. Leading zeros count towards the ten.
    if (word.isEmpty() || word.size() > 10) return -1;
    long long value = 0;
    for (const char c : word) {
        // Signs are refused as well, so a negative result can only mean failure.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > 0x7FFFFFFF ? -1 : static_cast<int>(value);
}

}  // namespace quendrix::drive
