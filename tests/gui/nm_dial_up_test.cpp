// The NetworkManager dial-up against a stand-in nmcli first on PATH, which records every
// call (arguments, environment, the passwd-file it was handed) and answers from files.
#include "services/nm_dial_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>

#include "services/nm_text.h"

namespace quendrix {
namespace {

constexpr int WaitMs = 5000;

const char* const StandInScript = R"SH(#!/bin/sh
state='@STATE@'
i=1
# A call that outlives its test (a bring-down left running at exit) finds no state and ends.
[ -d "$state" ] || exit 1
while ! mkdir "$state/call.$i" 2>/dev/null; do
  [ -d "$state" ] || exit 1
  i=$((i+1))
done
call="$state/call.$i"
for a in "$@"; do printf '%s\n' "$a"; done > "$call/args"
env > "$call/env"
prev=
profile=
for a in "$@"; do
  if [ "$prev" = passwd-file ]; then
    printf '%s' "$a" > "$call/passwd.path"
    cat "$a" > "$call/passwd"
    stat -c %a "$a" > "$call/passwd.mode"
    stat -c %a "$(dirname "$a")" > "$call/folder.mode"
  fi
  if [ "$prev" = id ]; then profile=$a; fi
  prev=$a
done
answer() {
  if [ -f "$state/$1.$profile" ]; then cat "$state/$1.$profile";
  elif [ -f "$state/$1" ]; then cat "$state/$1"; else printf '%s' "$2"; fi
}
case "$*" in
  "-t -f NAME connection show")
    sleep "$(answer list.delay 0)"
    [ -f "$state/profiles" ] && cat "$state/profiles"
    exit "$(answer list.exit 0)";;
  "-g connection.type connection show id "*)
    answer type vpn; echo
    exit 0;;
  "--wait "*" connection up id "*)
    sleep "$(answer up.delay 0)"
    code=$(answer up.exit 0)
    touch "$call/finished"
    exit "$code";;
  "connection down id "*)
    exit 0;;
esac
exit 2
)SH";

struct Call {
    QStringList args;
    QByteArray env;
    std::optional<QByteArray> passwd;
    QString passwdPath;
    QString passwdMode;
    QString folderMode;

    bool is(const QString& subcommand) const { return args.contains(subcommand); }
    QString profile() const { return args.value(args.indexOf(QStringLiteral("id")) + 1); }
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the stand-in first on PATH for the test's life, and restores PATH after.
class NmcliStandIn {
public:
    NmcliStandIn() : oldPath_(qgetenv("PATH")) {
        QDir(root_.path()).mkpath(QStringLiteral("bin"));
        QDir(root_.path()).mkpath(QStringLiteral("state"));
        QDir(root_.path()).mkpath(QStringLiteral("empty"));
        QByteArray script(StandInScript);
        script.replace("@STATE@", state().toUtf8());
        QFile nmcli(root_.filePath(QStringLiteral("bin/nmcli")));
        if (nmcli.open(QIODevice::WriteOnly)) nmcli.write(script);
        nmcli.close();
        nmcli.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner);
        qputenv("PATH", root_.filePath(QStringLiteral("bin")).toUtf8() + ":" + oldPath_);
    }
    ~NmcliStandIn() { qputenv("PATH", oldPath_); }

    void withoutNmcli() { qputenv("PATH", root_.filePath(QStringLiteral("empty")).toUtf8()); }

    QString state() const { return root_.filePath(QStringLiteral("state")); }

    void answer(const QString& name, const QByteArray& content) {
        QFile file(state() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }

    QList<Call> calls() const {
        QList<Call> calls;
        for (int i = 1; QFileInfo::exists(callFolder(i)); ++i) {
            const QString folder = callFolder(i);
            Call call;
            call.args = QString::fromUtf8(readAll(folder + QStringLiteral("/args")))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            call.env = readAll(folder + QStringLiteral("/env"));
            if (QFileInfo::exists(folder + QStringLiteral("/passwd")))
                call.passwd = readAll(folder + QStringLiteral("/passwd"));
            call.passwdPath = QString::fromUtf8(readAll(folder + QStringLiteral("/passwd.path")));
            call.passwdMode =
                QString::fromUtf8(readAll(folder + QStringLiteral("/passwd.mode"))).trimmed();
            call.folderMode =
                QString::fromUtf8(readAll(folder + QStringLiteral("/folder.mode"))).trimmed();
            calls << call;
        }
        return calls;
    }

    QList<Call> callsOf(const QString& subcommand) const {
        QList<Call> matching;
        for (const Call& call : calls())
            if (call.is(subcommand)) matching << call;
        return matching;
    }

    int indexOf(const QString& subcommand, const QString& profile) const {
        const QList<Call> all = calls();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].is(subcommand) && all[i].profile() == profile) return i;
        return -1;
    }

    bool finished(int callNumber) const {
        return QFileInfo::exists(callFolder(callNumber) + QStringLiteral("/finished"));
    }

private:
    QString callFolder(int i) const {
        return state() + QStringLiteral("/call.") + QString::number(i);
    }

    QTemporaryDir root_;
    QByteArray oldPath_;
};

std::unique_ptr<NmDialUp> dialUp(const QString& entry, const QString& user,
                                 const QString& password) {
    auto component = std::make_unique<NmDialUp>();
    component->EntryName = entry;
    component->UserName = user;
    component->Password = password;
    return component;
}

// Lets the loop run a little, for signals that must not come.
void settle() {
    QTest::qWait(300);
}

// --- listing ---------------------------------------------------------------------------

struct ListingCase {
    const char* name;
    QByteArray profiles;
    QByteArray exitCode;
    QStringList expected;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const ListingCase& c, std::ostream* out) {
    *out << c.name;
}

QByteArray numberedProfiles(int count) {
    QByteArray lines;
    for (int i = 1; i <= count; ++i) {
        lines += "Profile " + QByteArray::number(i) + "\n";
        if (i % 5 == 0) lines += "\n";  // an empty name now and then
    }
    return lines;
}

QStringList firstNumbered(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QStringLiteral("Profile %1").arg(i);
    return names;
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, GivesTheProfilesOfNmcli) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), GetParam().profiles);
    nmcli.answer(QStringLiteral("list.exit"), GetParam().exitCode);
    NmDialUp component;
    EXPECT_EQ(component.EnumerateEntries(), GetParam().expected);
    const QList<Call> calls = nmcli.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].args, (QStringList{"-t", "-f", "NAME", "connection", "show"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(ListingCase{"InItsOrder",
                                  "Office VPN\nHome\nA Modem\n",
                                  "0",
                                  {"Office VPN", "Home", "A Modem"}},
                      ListingCase{"EscapesUndone",
                                  "Work\\:Late\nBack\\\\slash\nplain\\x\n",
                                  "0",
                                  {"Work:Late", "Back\\slash", "plain\\x"}},
                      ListingCase{"EmptyNamesSkipped", "\nOne\n\n\nTwo\n", "0", {"One", "Two"}},
                      ListingCase{"AtMostTwentyOf25", numberedProfiles(25), "0", firstNumbered(20)},
                      ListingCase{"NonZeroExitGivesNothing", "Office VPN\nHome\n", "8", {}},
                      ListingCase{"NoProfiles", "", "0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NmDialUpListing, GivesNothingWithoutNmcli) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN\n");
    nmcli.withoutNmcli();
    NmDialUp component;
    EXPECT_TRUE(component.EnumerateEntries().isEmpty());
    EXPECT_TRUE(nmcli.calls().isEmpty());
}

TEST(NmDialUpListing, GivesNothingWhenNmcliDoesNotAnswerInTime) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN\n");
    nmcli.answer(QStringLiteral("list.delay"), "10");
    NmDialUp component;
    EXPECT_TRUE(component.EnumerateEntries().isEmpty());
}

// --- dialling --------------------------------------------------------------------------

const QString Secret = QStringLiteral("pa55 w:rd$(x)");

TEST(NmDialUpDial, BringsTheProfileUpWithAPrivateCredentialsFileAndReportsIt) {
    NmcliStandIn nmcli;
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral(" "), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));

    const QList<Call> types = nmcli.callsOf(QStringLiteral("connection.type"));
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types[0].args,
              (QStringList{"-g", "connection.type", "connection", "show", "id", "Office VPN"}));
    const QList<Call> ups = nmcli.callsOf(QStringLiteral("up"));
    ASSERT_EQ(ups.size(), 1);
    EXPECT_EQ(ups[0].args,
              (QStringList{"--wait", QString::number(NmDialUp::UpWaitSeconds), "connection", "up",
                           "id", "Office VPN", "passwd-file", ups[0].passwdPath}));
    ASSERT_TRUE(ups[0].passwd.has_value());
    EXPECT_EQ(*ups[0].passwd, "vpn.user-name: \nvpn.secrets.password:" + Secret.toUtf8() + "\n");
    EXPECT_EQ(ups[0].passwdMode, QStringLiteral("600"));
    EXPECT_EQ(ups[0].folderMode, QStringLiteral("700"));
    EXPECT_FALSE(QFileInfo::exists(ups[0].passwdPath));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(ups[0].passwdPath).path()));

    for (const Call& call : nmcli.calls()) {
        EXPECT_FALSE(call.args.join(QLatin1Char('\n')).contains(QStringLiteral("pa55")))
            << call.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(call.env.contains("pa55"));
    }
    settle();
    EXPECT_EQ(connected.count(), 1);
}

TEST(NmDialUpDial, AFailedDialReportsNothingAndLeavesNothingToBringDown) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.exit"), "4");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nmcli.finished(2); }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !QFileInfo::exists(nmcli.calls().value(1).passwdPath); }, WaitMs));
    settle();
    EXPECT_EQ(connected.count(), 0);
    component->HangUp();
    component.reset();
    settle();
    EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());
}

TEST(NmDialUpDial, AnAttemptThatRanOutOfTimeIsBroughtDown) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.exit"), "3");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("down"))[0].args,
              (QStringList{"connection", "down", "id", "Office VPN"}));
    EXPECT_EQ(connected.count(), 0);
}

TEST(NmDialUpDial, DiallingAgainHangsUpTheFirstAttempt) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.delay.Office"), "10");
    auto component = dialUp(QStringLiteral("Office"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office")) >= 0; },
        WaitMs));
    const QString firstSecrets =
        nmcli.calls()[nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office"))].passwdPath;

    component->EntryName = QStringLiteral("Home");
    component->DialEntry();
    EXPECT_FALSE(QFileInfo::exists(firstSecrets));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));

    const int firstDown = nmcli.indexOf(QStringLiteral("down"), QStringLiteral("Office"));
    const int secondUp = nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Home"));
    ASSERT_GE(firstDown, 0);
    ASSERT_GE(secondUp, 0);
    EXPECT_LT(firstDown, secondUp);
    EXPECT_FALSE(nmcli.finished(nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office")) + 1));
    settle();
    EXPECT_EQ(connected.count(), 1);
}

TEST(NmDialUpDial, RedialOfTheSameProfileWaitsForItsBringDown) {
    NmcliStandIn nmcli;
    auto component = dialUp(QStringLiteral("Office"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 2; }, WaitMs));
    QStringList order;
    for (const Call& call : nmcli.calls())
        if (call.is(QStringLiteral("up")) || call.is(QStringLiteral("down")))
            order << call.args.value(call.args.indexOf(QStringLiteral("connection")) + 1);
    EXPECT_EQ(order, (QStringList{"up", "down", "up"}));
}

TEST(NmDialUpHangUp, BringsDownOnlyWhatItBroughtUp) {
    NmcliStandIn nmcli;
    auto dialler = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    auto idle = dialUp(QStringLiteral("Home"), QStringLiteral("me"), Secret);
    QSignalSpy connected(dialler.get(), &DialUp::OnConnect);
    dialler->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));

    idle->HangUp();
    idle.reset();
    settle();
    EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());

    dialler->HangUp();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("down"))[0].args,
              (QStringList{"connection", "down", "id", "Office VPN"}));
    dialler->HangUp();
    dialler.reset();
    settle();
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("down")).size(), 1);
}

TEST(NmDialUpHangUp, DestructionBringsDownTheConnection) {
    NmcliStandIn nmcli;
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));
    component.reset();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("down"))[0].profile(), QStringLiteral("Office VPN"));
}

TEST(NmDialUpHangUp, DestructionDuringADialStopsItAndRemovesTheCredentials) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.delay"), "10");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    component->DialEntry();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !nmcli.callsOf(QStringLiteral("up")).isEmpty(); }, WaitMs));
    const QString secrets = nmcli.callsOf(QStringLiteral("up"))[0].passwdPath;
    component.reset();
    EXPECT_FALSE(QFileInfo::exists(secrets));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_FALSE(nmcli.finished(2));
}

TEST(NmDialUpDial, WithoutNmcliNothingHappens) {
    NmcliStandIn nmcli;
    nmcli.withoutNmcli();
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    settle();
    component->HangUp();
    EXPECT_EQ(connected.count(), 0);
    EXPECT_TRUE(nmcli.calls().isEmpty());
}

// --- the credentials file for each kind of profile -------------------------------------

struct PasswdCase {
    const char* name;
    const char* type;
    QString user;
    QString password;
    QByteArray expected;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const PasswdCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswdFile : public ::testing::TestWithParam<PasswdCase> {};

TEST_P(PasswdFile, HoldsTheKeysOfTheProfilesType) {
    EXPECT_EQ(
        nm::passwdFile(QString::fromLatin1(GetParam().type), GetParam().user, GetParam().password),
        GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswdFile,
    ::testing::Values(
        PasswdCase{"Vpn", "vpn", "me", "pw:1", "vpn.user-name:me\nvpn.secrets.password:pw:1\n"},
        PasswdCase{"Modem", "gsm", "me", "pw", "gsm.username:me\ngsm.password:pw\n"},
        PasswdCase{"Pppoe", "pppoe", "me", "pw", "pppoe.username:me\npppoe.password:pw\n"},
        PasswdCase{"Wifi", "802-11-wireless", "me", "pw",
                   "802-1x.identity:me\n802-1x.password:pw\n802-11-wireless-security.psk:pw\n"},
        PasswdCase{"EmptyUserLeftOut", "vpn", "", "pw", "vpn.secrets.password:pw\n"},
        PasswdCase{"LineBreakLeftOut", "vpn", "me", "pw\nvpn.secrets.other:x",
                   "vpn.user-name:me\n"},
        PasswdCase{"UnknownTypeGetsEveryKey", "", "u", "p",
                   "vpn.user-name:u\nvpn.secrets.password:p\ngsm.username:u\ngsm.password:p\n"
                   "cdma.username:u\ncdma.password:p\npppoe.username:u\npppoe.password:p\n"
                   "802-1x.identity:u\n802-1x.password:p\n802-11-wireless-security.psk:p\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrix
