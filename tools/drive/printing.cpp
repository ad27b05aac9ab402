// SPDX-License-Identifier: MIT
#include "printing.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "controls.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "text_format.h"

namespace quendrix::drive {

namespace {

// Turns the state of the running program, the clipboard and the disk into the exact lines that
// `print` shows, which scripts then compare word for word. Variables and slides come back as one
// line, or as nullopt when the name or number is unknown. The other functions return a list that
// opens with a head line, followed by content lines behind a bar; a file or folder that cannot be
// read gives a single "missing" line instead. The program is reached through programUnderTest(),
// which is dereferenced unchecked, so it must exist by then.
QByteArray text(const std::string& value) {
    return quote(QByteArray::fromStdString(value));
}

// An empty line becomes a bare "|", without the blank, so no expected line in a script has to end
// in an invisible space.
QByteArray barLine(const QByteArray& line) {
    return line.isEmpty() ? "|" : "| " + line;
}

using Reader = QByteArray (*)(const ProgramState&);

// Each reader is a lambda without captures, stored as a plain function pointer and run at lookup,
// so it sees the state of that moment. Names match exactly, case included.
const std::map<QByteArray, Reader>& variables() {
    static const std::map<QByteArray, Reader> readers = {
        {"Width", [](const ProgramState& a) { return text(a.project.Settings.Width); }},
        {"Height", [](const ProgramState& a) { return text(a.project.Settings.Height); }},
        {"SlideCount", [](const ProgramState& a) { return text(a.project.Settings.SlideCount); }},
        {"SlideRate", [](const ProgramState& a) { return text(a.project.Settings.SlideRate); }},
        {"Link", [](const ProgramState& a) { return text(a.project.Settings.Link); }},
        {"PageTitle", [](const ProgramState& a) { return text(a.project.Settings.PageTitle); }},
        {"Alignment", [](const ProgramState& a) { return text(a.project.Settings.Alignment); }},
        {"Message", [](const ProgramState& a) { return text(a.project.Settings.Message); }},
        {"ScrollSpeed", [](const ProgramState& a) { return text(a.project.Settings.ScrollSpeed); }},
        {"FontSize", [](const ProgramState& a) { return text(a.project.Settings.FontSize); }},
        {"FontColor", [](const ProgramState& a) { return text(a.project.Settings.FontColor); }},
        {"FontStyle", [](const ProgramState& a) { return text(a.project.Settings.FontStyle); }},
        {"CurrentSlide",
         [](const ProgramState& a) {
             // The braces let only a conversion that cannot lose a value compile, and unsigned
             // makes number() write decimal digits.
             return QByteArray::number(unsigned{a.project.CurrentSlide});
         }},
        {"WorkingDir", [](const ProgramState& a) { return text(a.workingDir); }},
        {"PreviousWorkingDir", [](const ProgramState& a) { return text(a.previousWorkingDir); }},
        {"ProgramDir", [](const ProgramState& a) { return text(a.programDir); }},
        {"TestRunPending",
         [](const ProgramState& a) { return QByteArray(a.testRunPending ? "true" : "false"); }},
        {"SnippetFileName", [](const ProgramState& a) { return text(a.snippetFileName); }},
        {"LinkTarget", [](const ProgramState& a) { return text(a.linkTarget); }},
    };
    return readers;
}

// Goes through std::string so that the bytes reach the system unchanged, even where a script's
// \xHH escapes form a name that is not valid UTF-8.
std::filesystem::path fsPath(const QByteArray& path) {
    return {path.toStdString()};
}

}  // namespace

// The name is looked up first, so an unknown one returns before the program is touched.
std::optional<QByteArray> describeVariable(const QByteArray& name) {
    const auto found = variables().find(name);
    if (found == variables().end()) return std::nullopt;
    return name + " = " + found->second(programUnderTest()->state());
}

std::optional<QByteArray> describeSlide(int number) {
    // Slides count from 1 and the number indexes SlideTable unshifted, so both 1 and
    // SlideTableSize are accepted.
    if (number < 1 || number > SlideTableSize) return std::nullopt;
    const TSlide& slide = programUnderTest()->state().project.SlideTable[number];
    QByteArray line = "slide " + QByteArray::number(number) + ":";
    line += " BkImage " + text(slide.BkImage);
    line += " Effect " + text(slide.Effect);
    line += " Frames " + text(slide.Frames);
    line += " FrameDelay " + text(slide.FrameDelay);
    line += " Color " + text(slide.Color);
    line += " Params";
    // Params come last because their values have no labels: only their position tells them apart.
    for (const std::string& param : slide.Params) line += ' ' + text(param);
    return line;
}

QList<QByteArray> describePreview() {
    QList<QByteArray> lines;
    MainWindow& window = programUnderTest()->mainWindow();
    // Must come before the search below: findChild returns null when there is no such child, and
    // its result is dereferenced at once.
    window.ensureHtmlPage();
    const QTextDocument* document =
        window.findChild<QPlainTextEdit*>(QStringLiteral("html_box"))->document();
    // A box without text has no lines, though its document holds one empty block.
    if (!document->isEmpty())
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            lines.append(barLine(block.text().toUtf8()));
    // Added last, when the count is known. Two blocks, "a" and an empty one, give "preview: 2
    // lines", "| a", "|".
    lines.prepend("preview: " + QByteArray::number(lines.size()) + " lines");
    return lines;
}

QList<QByteArray> describeClipboard(const QString& clipboardText) {
    QList<QByteArray> lines;
    for (const QByteArray& line : splitTextLines(clipboardText.toUtf8()))
        lines.append(barLine(line));
    lines.prepend("clipboard: " + QByteArray::number(lines.size()) + " lines");
    return lines;
}

QList<QByteArray> describeFile(const QByteArray& path) {
    const QByteArray head = "file " + quote(path) + ":";
    std::error_code error;
    // Asked before opening, since opening a named pipe for reading would block until a writer
    // came; a pipe or folder therefore prints as missing. The error_code overload turns a failed
    // query into false instead of an exception.
    if (!std::filesystem::is_regular_file(fsPath(path), error)) return {head + " missing"};
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in) return {head + " missing"};
    // Reads byte for byte in binary mode, so line ends and zero bytes arrive as they are on disk.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const FileLines file = splitFileLines(QByteArray::fromStdString(bytes));
    QByteArray summary = head + ' ' + QByteArray::number(file.lines.size()) + " lines, ";
    summary += file.notCrlfAt == 0 ? QByteArray("CRLF")
                                   : "not CRLF at line " + QByteArray::number(file.notCrlfAt);
    QList<QByteArray> lines{summary};
    for (const QByteArray& line : file.lines) lines.append(barLine(fileLineBytes(line)));
    return lines;
}

QList<QByteArray> describeFolder(const QByteArray& path) {
    const QByteArray head = "files " + quote(path) + ":";
    std::error_code error;
    std::filesystem::directory_iterator entries(fsPath(path), error);
    if (error) return {head + " missing"};
    // The system lists a folder in no fixed order, so the map sorts it to keep the output
    // repeatable. Bytewise means "B" comes before "a" and "10.png" before "9.png".
    std::map<std::string, QByteArray> sorted;  // by name, bytewise
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const QByteArray quoted = QByteArray::fromStdString(name);
        std::error_code sizeError;
        if (entry.is_directory(sizeError)) {
            sorted[name] = "| " + quote(quoted + "/");
        } else {
            const auto size = entry.file_size(sizeError);
            // On failure file_size returns the largest possible value, so an entry whose size
            // cannot be read is printed with 0.
            sorted[name] = "| " + quote(quoted) + ' ' +
                           QByteArray::number(sizeError ? 0 : static_cast<qulonglong>(size));
        }
    }
    // This head carries no count, so an empty folder prints the head alone.
    QList<QByteArray> lines{head};
    for (const auto& [name, line] : sorted) lines.append(line);
    return lines;
}

}  // namespace quendrix::drive
