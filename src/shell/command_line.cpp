// SPDX-License-Identifier: MIT
#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quendrix {

namespace {

constexpr int UsageError = 2;

struct ToolkitOption {
    const char* name;
    const char* value;  // nullptr for a switch
    const char* description;
};

// The options that the toolkit takes from the command line itself (its platform, style and
// X11 options). They are accepted here, so they never count as unknown, and listed by
// --help-all.
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", "platformName[:options]", "QPA plugin, for example xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "Path to the platform plugins."},
    {"platformtheme", "theme", "Platform theme."},
    {"plugin", "plugin", "Additional plugins to load, can be specified multiple times."},
    {"qwindowgeometry", "geometry", "Window geometry for the main window, like 100x100+50+50."},
    {"qwindowicon", "icon", "Default window icon."},
    {"qwindowtitle", "title", "Title of the first window."},
    {"reverse", nullptr, "Sets the layout direction to right-to-left (debugging helper)."},
    {"session", "session", "Restores the application from an earlier session."},
    {"style", "style", "Widget style, for example Fusion or Windows."},
    {"stylesheet", "stylesheet", "Style sheet file for the widgets."},
    {"widgetcount", nullptr, "Prints the number of widgets left at exit (debugging helper)."},
    {"qmljsdebugger", "value", "Activates the QML/JS debugger on port:1234[,block]."},
    {"display", "hostname:screen", "X11 display to connect to."},
    {"geometry", "geometry", "X11 geometry of the main window."},
    {"title", "title", "X11 title of the first window."},
    {"name", "name", "X11 application name."},
    {"icon", "icon", "X11 window icon."},
    {"visual", "visual", "X11 visual."},
    {"nograb", nullptr, "Never grabs the mouse or keyboard (X11 debugging helper)."},
    {"dograb", nullptr, "Grabs the mouse and keyboard under a debugger (X11)."},
    {"sync", nullptr, "Synchronous X11 calls (debugging helper)."},
};

void addToolkitOptions(QCommandLineParser& parser, bool listed) {
    for (const ToolkitOption& each : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(each.name),
                                  QString::fromLatin1(each.description));
        if (each.value) option.setValueName(QString::fromLatin1(each.value));
        if (!listed) option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void setUpParser(QCommandLineParser& parser, bool listToolkitOptions) {
    parser.setApplicationDescription(
        QStringLiteral("Builds a web page that shows a slide show, without any programming."));
    parser.addPositionalArgument(
        QStringLiteral("page"),
        QStringLiteral("A page made with Quendrix (or a saved snippet), opened at start; its "
                       "folder becomes the working folder."),
        QStringLiteral("[page]"));
    // The toolkit's options are written with one dash (-style fusion), as it reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    addToolkitOptions(parser, listToolkitOptions);
}

// The parser names the program by the toolkit's arguments, which do not exist yet; the usage
// line names it as it is installed, however it was started.
QString helpOf(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    return text.replace(0, lineEnd, QStringLiteral("Usage: quendrix [options] [page]"));
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The page's path as the system's bytes, from the first argument that is no option: a name
// need not be valid text in the system's character set, and its bytes are what open it.
std::string pageArgument(int argc, char** argv, const QString& decoded) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (QString::fromLocal8Bit(argument) != decoded) continue;
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') continue;
        std::error_code ignored;
        // Relative to the folder the program is started in, as a shell user means it.
        const std::filesystem::path absolute = std::filesystem::absolute(argument, ignored);
        return absolute.empty() ? std::string(argument) : absolute.lexically_normal().string();
    }
    return {};
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv, const char* version,
                                     std::string* page) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName(QStringLiteral("quendrix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));

    QCommandLineParser parser;
    setUpParser(parser, false);
    const bool parsed = parser.parse(arguments);
    // A caller that opens no page takes no argument.
    const qsizetype pagesTaken = page ? 1 : 0;
    if (!parsed || parser.positionalArguments().size() > pagesTaken) {
        const QString reason = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                            .arg(parser.positionalArguments().at(pagesTaken))
                                      : parser.errorText();
        print(stderr, QStringLiteral("quendrix: %1\n\n%2").arg(reason, helpOf(parser)));
        return UsageError;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser everything;
        setUpParser(everything, true);
        print(stdout, helpOf(everything));
        return 0;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        print(stdout, helpOf(parser));
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("quendrix %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (page && !parser.positionalArguments().isEmpty())
        *page = pageArgument(argc, argv, parser.positionalArguments().first());
    return std::nullopt;
}

}  // namespace quendrix
