// SPDX-License-Identifier: MIT
// The text forms spoken with nmcli: the passwd-file of secrets and the terse listings.
#include "services/nm_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quendrix {
namespace {

// --- the passwd-file for each kind of profile ------------------------------------------

struct PasswdCase {
    const char* name;
    // The type as nmcli names it; empty stands for a type that could not be found out.
    const char* type;
    QString user;
    QString password;
    // Compared byte for byte, so the order of the keys and the line end after the last one count
    // too.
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

// A WireGuard profile has no user name, so "me" is dropped and the password goes in as the private
// key. The line break in a password turns into \012, which keeps the text after it inside the
// value instead of making a second key. An unknown type gets the keys of every kind, user name
// before password.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswdFile,
    ::testing::Values(
        PasswdCase{"Vpn", "vpn", "me", "pw:1", "vpn.user-name:me\nvpn.secrets.password:pw:1\n"},
        PasswdCase{"Modem", "gsm", "me", "pw", "gsm.username:me\ngsm.password:pw\n"},
        PasswdCase{"Pppoe", "pppoe", "me", "pw", "pppoe.username:me\npppoe.password:pw\n"},
        PasswdCase{"Wireguard", "wireguard", "me", "key", "wireguard.private-key:key\n"},
        PasswdCase{"EmptyUserLeftOut", "vpn", "", "pw", "vpn.secrets.password:pw\n"},
        PasswdCase{"LineBreakCannotAddAKey", "vpn", "me", "pw\nvpn.secrets.other:x",
                   "vpn.user-name:me\nvpn.secrets.password:pw\\012vpn.secrets.other:x\n"},
        PasswdCase{"UnknownTypeGetsEveryKey", "", "u", "p",
                   "vpn.user-name:u\nvpn.secrets.password:p\ngsm.username:u\ngsm.password:p\n"
                   "cdma.username:u\ncdma.password:p\npppoe.username:u\npppoe.password:p\n"
                   "wireguard.private-key:p\n802-1x.identity:u\n802-1x.password:p\n"
                   "802-11-wireless-security.psk:p\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the escapes of a value ------------------------------------------------------------

// How nmcli's reader takes a value back: the blanks at either end that are not escaped go,
// "\\" is a backslash, "\" and three octal digits a byte, "\" and another character that
// character.
QString readBack(const QByteArray& escaped) {
    // Space and the codes 9 to 13, that is tab, line feed, vertical tab, form feed and carriage
    // return.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0;
    while (i < escaped.size() && blank(escaped.at(i))) ++i;
    QByteArray bytes;
    qsizetype keep = 0;  // bytes up to here are kept whatever follows
    for (; i < escaped.size(); ++i) {
        const char c = escaped.at(i);
        // A backslash at the very end has nothing to escape and counts as itself.
        if (c != '\\' || i + 1 == escaped.size()) {
            bytes += c;
            // Unescaped blanks are added but not yet kept. In "a  b" the b moves the mark from 1
            // to 4 and saves the blanks before it; in "a  " the mark stays at 1 and they are cut.
            if (!blank(c)) keep = bytes.size();
            continue;
        }
        const char next = escaped.at(++i);
        if (next >= '0' && next <= '7' && i + 2 < escaped.size()) {
            // Three bits per digit: \040 gives 4 * 8 = 32, a blank, and \177 gives 64 + 56 + 7 =
            // 127.
            bytes += static_cast<char>(((next - '0') << 6) | ((escaped.at(i + 1) - '0') << 3) |
                                       (escaped.at(i + 2) - '0'));
            i += 2;
        } else {
            bytes += next;
        }
        // An escaped byte is kept even when it is a blank, which is how \040 at the end of a value
        // survives the cut.
        keep = bytes.size();
    }
    // Decoded once all bytes are together, since a character beyond ASCII is spread over several
    // of them.
    return QString::fromUtf8(bytes.left(keep));
}

struct EscapeCase {
    const char* name;
    QString value;
    QByteArray escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class PasswdValue : public ::testing::TestWithParam<EscapeCase> {};

// Checks the exact escaped form and also that reading it back gives the value, so a wrong
// expectation in the table would show up as well. A raw line break would end the key's line early.
TEST_P(PasswdValue, IsEscapedSoThatTheReaderGivesItBack) {
    const QByteArray escaped = nm::escapePasswdValue(GetParam().value);
    EXPECT_EQ(escaped, GetParam().escaped);
    EXPECT_FALSE(escaped.contains('\n'));
    EXPECT_FALSE(escaped.contains('\r'));
    EXPECT_EQ(readBack(escaped), GetParam().value);
}

// The value \012 typed as four characters must become \\012, or the reader would turn it into a
// line feed. Blanks inside a value stay bare, and so do the UTF-8 bytes of characters beyond
// ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswdValue,
    ::testing::Values(EscapeCase{"Plain", "pa55 w:rd", "pa55 w:rd"},
                      EscapeCase{"Backslash", "C:\\temp1", "C:\\\\temp1"},
                      EscapeCase{"BackslashBeforeDigits", "\\012", "\\\\012"},
                      EscapeCase{"BlanksAtTheEnds", " secret ", "\\040secret\\040"},
                      EscapeCase{"OneBlank", " ", "\\040"},
                      EscapeCase{"OnlyBlanks", "   ", "\\040\\040\\040"},
                      EscapeCase{"InnerBlanksStay", "a  b", "a  b"},
                      EscapeCase{"LineBreaks", "a\r\nb\n", "a\\015\\012b\\012"},
                      EscapeCase{"TabsAndControls", "\ta\x01\x7f", "\\011a\\001\\177"},
                      EscapeCase{"BeyondAscii", QStringLiteral("Grüße €"),
                                 QStringLiteral("Grüße €").toUtf8()},
                      EscapeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- terse listings --------------------------------------------------------------------

TEST(TerseListing, SplitsAtColonsThatAreNotEscaped) {
    EXPECT_EQ(nm::terseFields(QStringLiteral("a\\:b:vpn")), (QStringList{"a:b", "vpn"}));
    // Here the backslash is itself escaped, so the colon after it does split.
    EXPECT_EQ(nm::terseFields(QStringLiteral("a\\\\:gsm")), (QStringList{"a\\", "gsm"}));
    // Empty fields are kept, so two colons give three; an empty line gives one empty field, not an
    // empty list.
    EXPECT_EQ(nm::terseFields(QStringLiteral("::")), (QStringList{"", "", ""}));
    EXPECT_EQ(nm::terseFields(QString()), QStringList{""});
}

// The type must match whole and in lower case: "VPN" and "vpnx" do not dial.
TEST(TerseListing, KnowsTheTypesThatDial) {
    for (const char* type : {"gsm", "cdma", "pppoe", "bluetooth", "vpn", "wireguard"})
        EXPECT_TRUE(nm::isDialUpType(QString::fromLatin1(type))) << type;
    for (const char* type : {"802-3-ethernet", "802-11-wireless", "loopback", "bridge", "wifi",
                             "ethernet", "", "VPN", "vpnx"})
        EXPECT_FALSE(nm::isDialUpType(QString::fromLatin1(type))) << type;
}

TEST(TerseListing, ActiveNamesAreUnescapedAndEmptyOnesSkipped) {
    // Neither the empty line in the middle nor the line end at the close yields a name.
    EXPECT_EQ(nm::profileNames("Home\n\nWork\\:Late\n"), (QStringList{"Home", "Work:Late"}));
}

}  // namespace
}  // namespace quendrix
