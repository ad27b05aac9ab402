#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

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
        QStringLiteral("Builds a web page that shows a slide show, without any programming.\n"
                       "It takes no file names: the working folder is chosen in its windows."));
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
    return text.replace(0, lineEnd, QStringLiteral("Usage: quendrix [options]"));
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv, const char* version) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName(QStringLiteral("quendrix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version));

    QCommandLineParser parser;
    setUpParser(parser, false);
    const bool parsed = parser.parse(arguments);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString reason = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                            .arg(parser.positionalArguments().first())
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
    return std::nullopt;
}

}  // namespace quendrix
