// SPDX-License-Identifier: MIT
// The real shell open, against a stand-in xdg-open first on PATH that records the
// arguments it gets: a path or an address reaches the desktop as one argument, and none of
// its characters can run anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "services/qt_shell.h"

namespace quendrix {
namespace {

constexpr int WaitMs = 5000;

const char* const XdgOpenScript = R"SH(#!/bin/sh
state='@STATE@'
i=1
# A call that outlives its test finds no state and ends.
[ -d "$state" ] || exit 1
while ! mkdir "$state/call.$i" 2>/dev/null; do
  [ -d "$state" ] || exit 1
  i=$((i+1))
done
for a in "$@"; do printf '%s\0' "$a"; done > "$state/call.$i/args"
@TAIL@
)SH";

class XdgOpenStandIn {
public:
    // tail: what the stand-in does after it recorded its call (its verdict).
    explicit XdgOpenStandIn(const QByteArray& tail = "exit 0")
        : oldPath_(qgetenv("PATH")), oldCurrent_(QDir::currentPath()) {
        QDir(root_.path()).mkpath(QStringLiteral("bin"));
        QDir(root_.path()).mkpath(QStringLiteral("state"));
        QDir(root_.path()).mkpath(QStringLiteral("work"));
        QByteArray script(XdgOpenScript);
        script.replace("@STATE@", state().toUtf8());
        script.replace("@TAIL@", tail);
        QFile xdgOpen(root_.filePath(QStringLiteral("bin/xdg-open")));
        if (xdgOpen.open(QIODevice::WriteOnly)) xdgOpen.write(script);
        xdgOpen.close();
        xdgOpen.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ExeOwner);
        qputenv("PATH", root_.filePath(QStringLiteral("bin")).toUtf8() + ":" + oldPath_);
        // What a command slipped into a path would create lands here, where it is looked for.
        QDir::setCurrent(work());
    }
    ~XdgOpenStandIn() {
        QDir::setCurrent(oldCurrent_);
        qputenv("PATH", oldPath_);
    }

    QString state() const { return root_.filePath(QStringLiteral("state")); }
    QString work() const { return root_.filePath(QStringLiteral("work")); }

    // The arguments of each call so far, in order.
    QList<QStringList> calls() const {
        QList<QStringList> calls;
        for (int i = 1;; ++i) {
            QFile args(state() + QStringLiteral("/call.") + QString::number(i) +
                       QStringLiteral("/args"));
            if (!args.open(QIODevice::ReadOnly)) break;
            QStringList arguments;
            for (const QByteArray& argument : args.readAll().split('\0')) {
                arguments << QString::fromUtf8(argument);
            }
            arguments.removeLast();  // after the last terminator
            calls << arguments;
        }
        return calls;
    }

    // The one call that an open makes, once it has arrived and nothing more followed.
    QList<QStringList> callsAfterOneOpen() const {
        if (!QTest::qWaitFor([&] { return !calls().isEmpty(); }, WaitMs)) return {};
        QTest::qWait(200);
        return calls();
    }

private:
    QTemporaryDir root_;
    QByteArray oldPath_;
    QString oldCurrent_;
};

TEST(ShellOpen, APagePathArrivesAsOneFileUrlAndRunsNothing) {
    XdgOpenStandIn desktop;
    const QString folder = desktop.work() + QStringLiteral("/my pages & more");
    QDir().mkpath(folder);
    const QString title = QStringLiteral(
        "Say \"hi\"; touch semicolon $(touch dollar) `touch tick` & touch amp #1 100% 'q'");
    const QString page = folder + QLatin1Char('/') + title + QStringLiteral(".htm");
    QFile(page).open(QIODevice::WriteOnly);

    QtShell().open(QFile::encodeName(page).toStdString());

    const QList<QStringList> calls = desktop.callsAfterOneOpen();
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls[0].size(), 1);
    const QUrl url(calls[0][0], QUrl::StrictMode);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), page);
    EXPECT_EQ(calls[0][0], QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
    for (const char* made : {"semicolon", "dollar", "tick", "amp"}) {
        EXPECT_FALSE(QFileInfo::exists(desktop.work() + QLatin1Char('/') + QLatin1String(made)))
            << made;
    }
    EXPECT_EQ(QDir(desktop.work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("my pages & more")});
}

TEST(ShellOpen, APageInAFolderWhoseNameIsNoTextArrivesByItsBytes) {
    XdgOpenStandIn desktop;
    const std::string page =
        QFile::encodeName(desktop.work()).toStdString() + "/\xff\xfe 100%/caf\xe9.htm";
    const std::filesystem::path file(page);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).put('\n');
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(QtShell().open(page), OpenOutcome::Opened);
    const QList<QStringList> calls = desktop.callsAfterOneOpen();
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls[0].size(), 1);
    const QByteArray prefix = "file://";
    const QByteArray url = calls[0][0].toLatin1();
    ASSERT_TRUE(url.startsWith(prefix)) << url.toStdString();
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.mid(prefix.size())).toStdString(), page);
}

TEST(ShellOpen, AddressesArriveUnchanged) {
    for (const QString& address :
         {QStringLiteral("https://www.quendrix.example"),
          QStringLiteral("mailto:applets@quendrix.example?subject=Quendrix")}) {
        XdgOpenStandIn desktop;
        QtShell().open(address.toStdString());
        const QList<QStringList> calls = desktop.callsAfterOneOpen();
        ASSERT_EQ(calls.size(), 1) << address.toStdString();
        EXPECT_EQ(calls[0], QStringList{address});
    }
}

struct UrlCase {
    const char* name;
    std::string target;  // the system's bytes
    QString expected;    // fully encoded
};

// Test names carry the case's name, not its bytes.
void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellOpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ShellOpenUrl, IsTheAddressOrTheFileUrlOfThePath) {
    EXPECT_EQ(shellOpenUrl(GetParam().target).toString(QUrl::FullyEncoded), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOpenUrl,
    ::testing::Values(
        UrlCase{"Web", "https://www.quendrix.example", "https://www.quendrix.example"},
        UrlCase{"Mail", "mailto:applets@quendrix.example?subject=Quendrix",
                "mailto:applets@quendrix.example?subject=Quendrix"},
        UrlCase{"PathWithBlanksAndMarks", "/home/a b/x#1 ?50%.htm",
                "file:///home/a%20b/x%231%20%3F50%25.htm"},
        UrlCase{"PageInTheRootFolder", "//Quendrix Help.htm", "file:///Quendrix%20Help.htm"},
        UrlCase{"FolderUnderTheRoot", "//pages/title.htm", "file:///pages/title.htm"},
        UrlCase{"ColonInAFileName", "/pages/a:b.htm", "file:///pages/a:b.htm"},
        UrlCase{"BackslashIsPartOfTheName", "/pages/a\\b.htm", "file:///pages/a%5Cb.htm"},
        UrlCase{"TextBeyondAscii", "/pages/caf\xc3\xa9.htm", "file:///pages/caf%C3%A9.htm"},
        UrlCase{"NameThatIsNoText", "/si te/\xff\xfe/caf\xe9 100%.htm",
                "file:///si%20te/%FF%FE/caf%E9%20100%25.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellOpenUrl, ARelativePathIsTakenFromTheCurrentFolder) {
    for (const QString& relative : {QStringLiteral("x:y.htm"), QStringLiteral("pages/t.htm")}) {
        const QUrl url = shellOpenUrl(relative.toStdString());
        EXPECT_TRUE(url.isLocalFile()) << relative.toStdString();
        EXPECT_EQ(url.toLocalFile(), QDir::current().absoluteFilePath(relative));
    }
}

struct VerdictCase {
    const char* name;
    QByteArray tail;  // how the stand-in ends
    OpenOutcome outcome;
};

TEST(ShellOpen, TheLaunchersVerdictIsTheOutcome) {
    const VerdictCase cases[] = {
        {"opened", "exit 0", OpenOutcome::Opened},
        {"no program for it", "exit 3", OpenOutcome::NoProgram},
        {"the program failed", "exit 4", OpenOutcome::NoProgram},
        {"the file is not there", "exit 2", OpenOutcome::FileMissing},
        {"killed", "kill -9 $$", OpenOutcome::NoProgram},
        // A launcher that waits for the browser it started has handed the page over.
        {"still running", "sleep 4", OpenOutcome::Opened},
    };
    for (const VerdictCase& c : cases) {
        XdgOpenStandIn desktop(c.tail);
        const QString page = desktop.work() + QStringLiteral("/page.htm");
        QFile(page).open(QIODevice::WriteOnly);
        EXPECT_EQ(QtShell().open(QFile::encodeName(page).toStdString()), c.outcome) << c.name;
        // A launcher still running may not have got as far as recording its call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.calls().size() == 1; }, WaitMs)) << c.name;
        EXPECT_EQ(QtShell().open("https://www.quendrix.example"), c.outcome) << c.name;
    }
}

int openDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files).size());
}

// A window that counts its paints and the clicks on its button.
struct WatchedWindow {
    struct Canvas : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    QWidget top;
    QPushButton* button = new QPushButton(QStringLiteral("Press"), &top);
    Canvas* canvas = new Canvas;
    int clicks = 0;

    WatchedWindow() {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(button);
        canvas->setMinimumSize(40, 40);
        layout->addWidget(canvas);
        QObject::connect(button, &QPushButton::clicked, &top, [this] { ++clicks; });
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    void clickButton() {
        QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&top, button->rect().center()));
    }
};

// A launcher that waits for good (a browser that never ends): the press comes back at the
// limit with the page handed over, the window paints and takes no click meanwhile, and the
// launcher goes on alone: the program holds nothing of it, it holds nothing of the program,
// and once it ends it is gone, not left a zombie.
TEST(ShellOpen, ALauncherThatNeverReturnsIsLeftToRunOnItsOwn) {
    {
        // Whatever a first open leaves for good (the loop's own means) is not counted.
        XdgOpenStandIn quick;
        QtShell().open("https://www.quendrix.example");
    }
    XdgOpenStandIn desktop(R"SH(echo $$ > "$state/pid"
exec sleep 1000)SH");
    const QString page = desktop.work() + QStringLiteral("/page.htm");
    QFile(page).open(QIODevice::WriteOnly);
    // A descriptor that the program does not close on exec: the launcher must not get it.
    const QByteArray markerPath = QFile::encodeName(desktop.work() + QStringLiteral("/marker"));
    const int marker = ::open(markerPath.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(marker, 0);
    WatchedWindow window;
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, window.canvas, [&] { window.canvas->update(); });
    repaint.start(50);
    QTimer::singleShot(300, &window.top, [&] { window.clickButton(); });
    const int paintsBefore = window.canvas->paints;
    const int descriptorsBefore = openDescriptors();

    QElapsedTimer took;
    took.start();
    const OpenOutcome outcome = QtShell().open(QFile::encodeName(page).toStdString());
    const qint64 ms = took.elapsed();
    const int descriptorsAfter = openDescriptors();
    repaint.stop();

    QFile pidFile(desktop.state() + QStringLiteral("/pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    struct Ender {
        pid_t pid;
        ~Ender() { ::kill(pid, SIGKILL); }
    } ender{pid};

    EXPECT_EQ(outcome, OpenOutcome::Opened);
    EXPECT_GE(ms, 1900);
    EXPECT_LT(ms, 4000);
    EXPECT_GT(window.canvas->paints, paintsBefore + 5) << "the window froze";
    QTest::qWait(100);
    EXPECT_EQ(window.clicks, 0) << "a click reached the window while it waited";
    EXPECT_EQ(descriptorsAfter, descriptorsBefore);

    const QString launcherFds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(launcherFds).entryList(QDir::Files)) {
        const QString target = QFileInfo(launcherFds + QLatin1Char('/') + fd).symLinkTarget();
        EXPECT_NE(QFile::encodeName(target).toStdString(), markerPath.toStdString())
            << "descriptor " << fd.toStdString();
        if (fd.toInt() <= 2) {
            EXPECT_EQ(target, QStringLiteral("/dev/null")) << "descriptor " << fd.toStdString();
        }
    }
    ::close(marker);

    ::kill(pid, SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, WaitMs))
        << "the ended launcher is left a zombie";
}

TEST(ShellOpen, AMissingFileIsReportedWithoutAskingTheDesktop) {
    for (const char* name : {"gone.htm", "\xff\xfe gone.htm"}) {
        XdgOpenStandIn desktop;
        EXPECT_EQ(QtShell().open(QFile::encodeName(desktop.work()).toStdString() + "/" + name),
                  OpenOutcome::FileMissing);
        QTest::qWait(300);
        EXPECT_TRUE(desktop.calls().isEmpty());
    }
}

TEST(ShellOpen, WithoutALauncherNothingCanOpenIt) {
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir emptyBin;
    qputenv("PATH", emptyBin.path().toUtf8());
    // The test platform's own desktop services open nothing either.
    EXPECT_EQ(QtShell().open("https://www.quendrix.example"), OpenOutcome::NoProgram);
    qputenv("PATH", oldPath);
}

TEST(ShellOpen, AnEmptyTargetOpensNothing) {
    XdgOpenStandIn desktop;
    QtShell().open(std::string());
    QTest::qWait(300);
    EXPECT_TRUE(desktop.calls().isEmpty());
}

}  // namespace
}  // namespace quendrix
