// SPDX-License-Identifier: MIT
// The NetworkManager dial-up against a stand-in nmcli first on PATH: what it lists, when
// the listing answers, what it hands nmcli when dialling and what it brings down.
#include "services/nm_dial_up.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <ostream>

#include "nmcli_stand_in.h"

namespace quendrix {
namespace {

using testing_support::NmcliCall;
using testing_support::NmcliStandIn;

// Upper bound in milliseconds for a wait on a signal or a recorded call. A wait ends as soon as
// its condition holds, so the full time passes just when a test fails. Delays of 1 and 2 seconds
// fit inside it; the 10 second ones do not.
constexpr int WaitMs = 5000;

const QStringList ListingArguments{"-t", "-f", "NAME,TYPE", "connection", "show"};

// Held by pointer so that a test can destroy the component at a chosen moment with reset() and
// then look at the calls its destructor causes.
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
    // Runs the event loop instead of sleeping: a blocked thread would deliver no late signal, and
    // the count checks after it would pass for the wrong reason.
    QTest::qWait(300);
}

// --- listing ---------------------------------------------------------------------------

struct ListingCase {
    const char* name;
    // The raw output of the listing, one NAME:TYPE line per profile, with nmcli's escapes still in
    // the names.
    QByteArray profiles;
    // Text, not a number, because it is written to a file that the script hands to its exit
    // command.
    QByteArray exitCode;
    QStringList expected;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const ListingCase& c, std::ostream* out) {
    *out << c.name;
}

// count dial-up profiles, with the machine's own links and empty names between them.
QByteArray numberedProfiles(int count) {
    QByteArray lines = "lo:loopback\n";
    for (int i = 1; i <= count; ++i) {
        lines += "Profile " + QByteArray::number(i) + (i % 2 ? ":vpn\n" : ":gsm\n");
        // The empty name has a type that dials, so it must be dropped for its name; the wired one
        // must be dropped for its type.
        if (i % 5 == 0) lines += ":vpn\nWired " + QByteArray::number(i) + ":802-3-ethernet\n";
    }
    return lines;
}

QStringList firstNumbered(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QStringLiteral("Profile %1").arg(i);
    return names;
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, GivesTheDialUpProfilesOfNmcliWhenItAnswers) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), GetParam().profiles);
    nmcli.answer(QStringLiteral("list.exit"), GetParam().exitCode);
    NmDialUp component;
    QSignalSpy listed(&component, &DialUp::EntriesListed);
    component.EnumerateEntries();
    ASSERT_TRUE(listed.wait(WaitMs));
    EXPECT_EQ(component.EntryNames, GetParam().expected);
    const QList<NmcliCall> calls = nmcli.calls();
    // One listing may cost one nmcli call, whatever the answer was.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].args, ListingArguments);
    settle();
    EXPECT_EQ(listed.count(), 1);
}

// In the escape case the bytes Work\:Late become Work:Late, while the backslash in plain\x stays
// because x needs no escape. A wired profile whose name contains "vpn" is left out, as the type
// decides. With exit code 8 the listing is printed in full and still gives no names.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListingCase{"OnlyTypesThatDialInTheirOrder",
                    "Office VPN:vpn\nWired connection 1:802-3-ethernet\nA Modem:gsm\n"
                    "lo:loopback\nHome Wi-Fi:802-11-wireless\nDSL:pppoe\nPhone:bluetooth\n"
                    "Tunnel:wireguard\nOld Modem:cdma\nbr0:bridge\n",
                    "0",
                    {"Office VPN", "A Modem", "DSL", "Phone", "Tunnel", "Old Modem"}},
        ListingCase{
            "EscapesUndone",
            "Work\\:Late:vpn\nBack\\\\slash:gsm\nplain\\x:vpn\nvpn\\:in name:802-3-ethernet\n",
            "0",
            {"Work:Late", "Back\\slash", "plain\\x"}},
        ListingCase{"EmptyNamesSkipped", "\n:vpn\nOne:vpn\n\nTwo:gsm\n", "0", {"One", "Two"}},
        ListingCase{"AtMostTwentyDialUpProfiles", numberedProfiles(25), "0", firstNumbered(20)},
        ListingCase{"NonZeroExitGivesNothing", "Office VPN:vpn\nHome:gsm\n", "8", {}},
        ListingCase{"NoProfiles", "", "0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two second delay opens a gap between question and answer, in which neither the signal nor
// any name may appear.
TEST(NmDialUpListing, ReturnsAtOnceAndAnswersFromTheLoop) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\nHome:gsm\n");
    nmcli.answer(QStringLiteral("list.delay"), "2");
    NmDialUp component;
    QSignalSpy listed(&component, &DialUp::EntriesListed);
    component.EnumerateEntries();
    EXPECT_EQ(listed.count(), 0);
    EXPECT_TRUE(component.EntryNames.isEmpty());
    // The call's folder is made before the script sleeps, so a recorded but unfinished call shows
    // that nmcli is running while the caller already has control back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nmcli.calls().isEmpty(); }, WaitMs));
    EXPECT_FALSE(nmcli.finished(0));
    EXPECT_EQ(listed.count(), 0);
    ASSERT_TRUE(listed.wait(WaitMs));
    EXPECT_EQ(component.EntryNames, (QStringList{"Office VPN", "Home"}));
}

// The signal is counted straight after awaitEntries() with no loop run by the test between them,
// so it must have been emitted before that method returned. A second wait must not emit it again.
TEST(NmDialUpListing, AWaitGetsTheAnswerInsideIt) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
    nmcli.answer(QStringLiteral("list.delay"), "1");
    NmDialUp component;
    QSignalSpy listed(&component, &DialUp::EntriesListed);
    component.EnumerateEntries();
    component.awaitEntries();
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(component.EntryNames, QStringList{"Office VPN"});
    component.awaitEntries();  // nothing under way any more
    settle();
    EXPECT_EQ(listed.count(), 1);
}

// PATH shrinks to one empty folder, so nmcli cannot be started. Whoever listens must still get one
// signal with an empty list, whether through the loop or through awaitEntries(), or it would wait
// for ever.
TEST(NmDialUpListing, GivesNothingWithoutNmcli) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
    nmcli.withoutNmcli();
    for (const bool waitForIt : {false, true}) {
        NmDialUp component;
        QSignalSpy listed(&component, &DialUp::EntriesListed);
        component.EnumerateEntries();
        EXPECT_EQ(listed.count(), 0) << "the answer comes from the loop";
        if (waitForIt) {
            component.awaitEntries();
            EXPECT_EQ(listed.count(), 1);
        } else {
            ASSERT_TRUE(listed.wait(WaitMs));
        }
        EXPECT_TRUE(component.EntryNames.isEmpty());
        settle();
        EXPECT_EQ(listed.count(), 1);
    }
    EXPECT_TRUE(nmcli.calls().isEmpty());
}

TEST(NmDialUpListing, GivesNothingWhenNmcliDoesNotAnswerInTime) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
    nmcli.answer(QStringLiteral("list.delay"), "10");
    for (const bool waitForIt : {false, true}) {
        NmDialUp component;
        QSignalSpy listed(&component, &DialUp::EntriesListed);
        component.EnumerateEntries();
        if (waitForIt)
            component.awaitEntries();
        else
            ASSERT_TRUE(listed.wait(NmDialUp::ListTimeoutMs + WaitMs));
        EXPECT_EQ(listed.count(), 1);
        EXPECT_TRUE(component.EntryNames.isEmpty());
    }
}

// --- dialling --------------------------------------------------------------------------

const QString Secret = QStringLiteral("pa55 w:rd$(x)");

TEST(NmDialUpDial, BringsTheProfileUpWithTheSecretsThroughAPipeAndReportsIt) {
    NmcliStandIn nmcli;
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral(" "), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));

    const QList<NmcliCall> calls = nmcli.calls();
    // The dial is three calls in a fixed order: the type, which picks the keys of the secrets; the
    // active profiles, which tell whether to dial at all; then the bring-up.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].args,
              (QStringList{"-g", "connection.type", "connection", "show", "id", "Office VPN"}));
    EXPECT_EQ(calls[1].args, (QStringList{"-t", "-f", "NAME", "connection", "show", "--active"}));
    EXPECT_EQ(calls[2].args,
              (QStringList{"--wait", QString::number(NmDialUp::UpWaitSeconds), "connection", "up",
                           "id", "Office VPN", "passwd-file", "/dev/stdin"}));
    ASSERT_TRUE(calls[2].passwd.has_value());
    EXPECT_EQ(*calls[2].passwd,
              "vpn.user-name:\\040\nvpn.secrets.password:" + Secret.toUtf8() + "\n");
    EXPECT_EQ(calls[2].passwdKind, QStringLiteral("fifo"));
    EXPECT_TRUE(calls[2].copies.isEmpty()) << calls[2].copies.join(QLatin1Char(' ')).toStdString();

    // Arguments and environment can be seen by other processes of the user, so no call may carry
    // the password there. Its first four characters are enough to find it even if the rest were
    // escaped.
    for (const NmcliCall& call : calls) {
        EXPECT_FALSE(call.args.join(QLatin1Char('\n')).contains(QStringLiteral("pa55")))
            << call.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(call.env.contains("pa55"));
    }
    settle();
    EXPECT_EQ(connected.count(), 1);
}

struct SecretsCase {
    const char* name;
    QString user;
    QString password;
    // Every byte that must arrive, with the line ends; empty when there is nothing to hand over.
    QByteArray expected;
};

void PrintTo(const SecretsCase& c, std::ostream* out) {
    *out << c.name;
}

class DialSecrets : public ::testing::TestWithParam<SecretsCase> {};

// What reaches nmcli's standard input, for values its reader would otherwise change.
TEST_P(DialSecrets, ReachNmcliEscaped) {
    NmcliStandIn nmcli;
    // Set to gsm, so the expected keys are gsm.username and gsm.password.
    nmcli.answer(QStringLiteral("type"), "gsm");
    auto component = dialUp(QStringLiteral("Modem"), GetParam().user, GetParam().password);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));
    const QList<NmcliCall> ups = nmcli.callsOf(QStringLiteral("up"));
    ASSERT_EQ(ups.size(), 1);
    // The fallback text tells a passwd-file that was never handed over from an empty one. Without
    // credentials the file is still handed over, with nothing in it.
    EXPECT_EQ(ups[0].passwd.value_or("(none)"), GetParam().expected);
    EXPECT_EQ(ups[0].passwdKind, QStringLiteral("fifo"));
}

// Line feed, carriage return and tab become \012, \015 and \011, their octal codes, so a value
// cannot break its line. Blanks are escaped at the ends of a value, and a leading # or a colon
// inside goes through as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialSecrets,
    ::testing::Values(
        SecretsCase{"Backslash", "me", "C:\\temp1", "gsm.username:me\ngsm.password:C:\\\\temp1\n"},
        SecretsCase{"BlanksAtBothEnds", "  two", " secret ",
                    "gsm.username:\\040\\040two\ngsm.password:\\040secret\\040\n"},
        SecretsCase{"OneBlankUser", " ", "pw", "gsm.username:\\040\ngsm.password:pw\n"},
        SecretsCase{"LineBreaksAndTab", "me", "a\nb\r\tc",
                    "gsm.username:me\ngsm.password:a\\012b\\015\\011c\n"},
        SecretsCase{"CommentSignAndColon", "#me", "x:y", "gsm.username:#me\ngsm.password:x:y\n"},
        SecretsCase{"NoCredentials", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile that is active before the dial belongs to someone else: it is reported as connected,
// but neither HangUp(), a second dial nor destruction may bring it down.
TEST(NmDialUpDial, AProfileAlreadyUpIsReportedAndNeverTouched) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("active"), "Home\nOffice VPN\n");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));
    component->HangUp();
    component->DialEntry();  // the second dial hangs up nothing either
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 2; }, WaitMs));
    component.reset();
    settle();
    EXPECT_TRUE(nmcli.callsOf(QStringLiteral("up")).isEmpty());
    EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());
}

// The answer does name the profile, but exit code 8 makes it worthless, so the dial goes on to the
// bring-up.
TEST(NmDialUpDial, AFailedQuestionAboutActiveProfilesDialsAsUsual) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("active"), "Office VPN\n");
    nmcli.answer(QStringLiteral("active.exit"), "8");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("up")).size(), 1);
}

// With exit code 4 the attempt is over and nothing is held, so later hanging up and destruction
// send no bring-down. Exit code 3 is treated differently in the next test.
TEST(NmDialUpDial, AFailedDialReportsNothingAndLeavesNothingToBringDown) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.exit"), "4");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A call is recorded when it starts, so its end must be awaited too. The index is -1
            // until then and must not be passed on to finished().
            const int up = nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office VPN"));
            return up >= 0 && nmcli.finished(up);
        },
        WaitMs));
    settle();
    EXPECT_EQ(connected.count(), 0);
    component->HangUp();
    component.reset();
    settle();
    EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());
}

// On exit code 3 nmcli stopped waiting, but the activation may still go on, so the profile is
// brought down without anyone calling HangUp().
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
    // The script looks for an answer under the profile's own name first, so this slows Office
    // alone and Home comes up at once.
    nmcli.answer(QStringLiteral("up.delay.Office"), "10");
    auto component = dialUp(QStringLiteral("Office"), QStringLiteral("me"), Secret);
    QSignalSpy connected(component.get(), &DialUp::OnConnect);
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office")) >= 0; },
        WaitMs));

    // The name changes while the first attempt still runs. The bring-down must name the profile
    // that was dialled, Office, and not the current EntryName.
    component->EntryName = QStringLiteral("Home");
    component->DialEntry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, WaitMs));

    const int firstDown = nmcli.indexOf(QStringLiteral("down"), QStringLiteral("Office"));
    const int secondUp = nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Home"));
    ASSERT_GE(firstDown, 0);
    ASSERT_GE(secondUp, 0);
    EXPECT_LT(firstDown, secondUp);
    // No finish mark means the first bring-up was stopped during its ten second sleep instead of
    // being waited for.
    EXPECT_FALSE(nmcli.finished(nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office"))));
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
    // Each call is reduced to the word after the exact argument "connection". For the type
    // question that is "show", since "connection.type" does not match.
    QStringList order;
    for (const NmcliCall& call : nmcli.calls())
        order << call.args.value(call.args.indexOf(QStringLiteral("connection")) + 1);
    // The second question about active profiles comes after the bring-down, so the
    // profile is brought up again and held, not taken for the user's own.
    EXPECT_EQ(order, (QStringList{"show", "show", "up", "down", "show", "show", "up"}));
    component.reset();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 2; }, WaitMs));
}

// Two components share one nmcli. The idle one never dialled, so hanging it up must leave the
// other's connection alone; the dialler sends one bring-down, and a further HangUp() or its
// destruction adds none.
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

// The bring-down is awaited after the component is gone, so it must not depend on the object
// living until nmcli has run.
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

// Destruction falls in the middle of the bring-up. The profile is not yet listed as active then,
// but the bring-down must be sent all the same, as the attempt may have got some way.
TEST(NmDialUpHangUp, DestructionDuringADialStopsItAndBringsItDown) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("up.delay"), "10");
    auto component = dialUp(QStringLiteral("Office VPN"), QStringLiteral("me"), Secret);
    component->DialEntry();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !nmcli.callsOf(QStringLiteral("up")).isEmpty(); }, WaitMs));
    component.reset();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_FALSE(nmcli.finished(nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office VPN"))));
}

// A dial that cannot start nmcli stays silent, and HangUp() after it must cope with there being
// nothing to bring down.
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

}  // namespace
}  // namespace quendrix
