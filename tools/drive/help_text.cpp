// SPDX-License-Identifier: MIT
#include "help_text.h"

namespace quendrix::drive {

// Builds the text that --help prints, from one table of commands and two fixed blocks around it.
// commandHelp() owns the table, and helpText() walks it in table order to write one line per
// command between the usage block and the list of action lines. Nothing here decides what a script
// may contain: the parser takes its words and argument counts from commandArities() in script.cpp,
// so a new command needs an entry in both places.
const QList<CommandHelp>& commandHelp() {
    // Built on the first call and kept until the process exits, so callers may hold the returned
    // reference. The entries hold bare pointers, which stay valid because they point to string
    // literals.
    static const QList<CommandHelp> commands = {
        {"file", "file PATH [CONTENT]", "before start: makes the file and its folders"},
        {"mkdir", "mkdir PATH", "before start: makes the folder and its parents"},
        {"phonebook", "phonebook NAME...", "before start: the dial-up entries the system reports"},
        {"fifo", "fifo PATH", "before start: makes a named pipe (and its folders)"},
        {"picture", "picture PATH WIDTH HEIGHT",
         "makes a PNG picture of that size (and its folders)"},
        {"pictures", "pictures FOLDER COUNT", "makes COUNT PNG pictures 001.png ... in FOLDER"},
        {"shell", "shell fails [missing]",
         "the next shell open fails: no program, or no such file"},
        {"remember", "remember SETTING [VALUE...]",
         "before start: folder PATH, play on|off, recent PATH..., unusable"},
        {"start", "start", "starts the program: the windows, the loop, the main window shown"},
        {"tick", "tick TIMER", "the timer fires now, if it is running"},
        {"wait", "wait MS", "MS milliseconds of real time pass with the loop running"},
        {"type", "type CONTROL TEXT", "focus, cursor at the end, TEXT typed key by key"},
        {"set", "set CONTROL TEXT", "the whole text replaced in one edit, as a paste does"},
        {"key", "key CONTROL KEY", "presses and releases a Qt key (Left, Return, ...)"},
        {"spin", "spin SPINNER up|down", "clicks the spinner's up or down arrow"},
        {"pick", "pick CONTROL INDEX", "chooses item INDEX (from 0) of a list or combo box"},
        {"click", "click CONTROL", "clicks a button, menu item, swatch, label, box or radio"},
        {"drop", "drop CONTROL PATH...", "drops the files on the control, as a file manager does"},
        {"close", "close WINDOW", "clicks the window's close box"},
        {"restore", "restore WINDOW", "brings a minimised window back, as the task bar does"},
        {"opendir", "opendir PATH", "DirectoryWindow's folder list opens the folder PATH"},
        {"answer", "answer yes|no|cancel", "the answer to the next question box (default: no)"},
        {"choose", "choose PATH...", "the next file dialog returns PATH (a * matches names)"},
        {"cancel", "cancel", "the next file dialog is cancelled (also the default)"},
        {"connect", "connect", "the dial-up attempt under way succeeds now"},
        {"print", "print WHAT",
         "a control, variable, slide N, preview, clipboard, file(s) PATH, remembered"},
        {"end", "end", "the program ends as at exit; implied after the last line"},
    };
    return commands;
}

// Returns a fresh copy on each call. The text ends with a line break, and the caller writes it out
// by its size, adding nothing.
QByteArray helpText() {
    QByteArray text =
        "usage: quendrix-drive [--print] [--keep] FILE.scn...\n"
        "       quendrix-drive --help\n"
        "\n"
        "Runs scenario scripts against the real program on Qt's offscreen platform, each in\n"
        "a process and an empty scratch folder of its own, with message boxes, file\n"
        "dialogs, shell, clipboard and dial-up scripted. Exit code 0 when every command\n"
        "printed exactly its expected lines, 1 when any differs, 2 when a script cannot run.\n"
        "\n"
        "Options:\n"
        "  --print  print the transcript (each command with what it printed) instead of\n"
        "           comparing; read every line of it before keeping it as a test\n"
        "  --keep   leave the scratch folder in place and print its path\n"
        "  --help   print this text\n"
        "\n"
        "A script: one command a line, each followed by its expected output lines written\n"
        "as \"> TEXT\" (a lone \">\" for an empty one); \"#\" starts a comment. Arguments are\n"
        "separated by blanks; in double quotes they may hold blanks and \\\" \\\\ \\n \\r \\t "
        "\\xHH.\n"
        "A leading @ stands for the scratch folder. CONTROL is window.control, or control\n"
        "for one of main_window.\n"
        "\n"
        "Commands:\n";
    // Table order is print order, so moving an entry in commandHelp() moves its line in the help.
    for (const CommandHelp& command : commandHelp()) {
        // The copy into a QByteArray gives access to leftJustified, and it makes the + chain below
        // join byte arrays; two plain C strings cannot be added.
        QByteArray synopsis = command.synopsis;
        // Padding to 26 never cuts: "tick TIMER" has 10 characters and gets 16 blanks, while
        // "remember SETTING [VALUE...]" has 27 and stays whole, which moves its description one
        // column to the right. The separate ' ' keeps a gap even then.
        text += "  " + synopsis.leftJustified(26, ' ') + ' ' + command.does + '\n';
    }
    // These lines describe output, not commands, so they follow the table and must be kept in step
    // by hand with what the actions print.
    text +=
        "\n"
        "The program's actions print: message, information, question ... -> yes|no|cancel,\n"
        "error, open-dialog -> PATH|cancel, open-files-dialog -> N files|cancel,\n"
        "save-dialog -> PATH|cancel, shell-open, minimize, restore, dial,\n"
        "hang-up, quit. A refused action prints a line starting with \"!\".\n"
        "docs/scenario-language.md explains every command and every output line.\n";
    return text;
}

}  // namespace quendrix::drive
