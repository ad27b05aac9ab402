// SPDX-License-Identifier: MIT
// The scenario driver's reading of scripts and its writing of texts. The driver is a
// program of its own, so its toolkit-free parts are compiled into this test directly.
#include <gtest/gtest.h>

// NOLINTBEGIN(bugprone-suspicious-include): the sources, not a library, are what is tested.
#include "../../tools/drive/script.cpp"
#include "../../tools/drive/text_format.cpp"
// NOLINTEND(bugprone-suspicious-include)

namespace quendrix::drive {
namespace {

// Checks the driver's text handling from both ends, mostly with tables of input and expected
// result. The reading half goes from single words and numbers up to whole scripts, and bad input
// there must raise a ScriptError that carries the right line number. The writing half covers
// quoting, hex escapes, line splitting and colours. quote() and expandScratch() both depend on the
// folder given to setScratchFolder(), which stays set between calls, so the tests that set it also
// clear it.
struct WordsCase {
    const char* line;
    QList<QByteArray> words;
};

class SplitWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SplitWords, GivesTheWordsWithQuotesTakenOff) {
    // The 1 is the line number an error would carry; these lines are all accepted, so it has no
    // effect here.
    EXPECT_EQ(splitWords(GetParam().line, 1), GetParam().words);
}

// Blanks and tabs separate words, and a pair of quotes with nothing inside still gives an empty
// word. A quote counts only where a word begins: @/a"b keeps its own. The \x00\xff\x4A case needs
// the explicit length 3, because a plain literal would end at its zero byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWords,
    ::testing::Values(WordsCase{"click Exit1", {"click", "Exit1"}},
                      WordsCase{"  set\tA_text   \"a  b\"  ", {"set", "A_text", "a  b"}},
                      WordsCase{"set A_text \"\"", {"set", "A_text", ""}},
                      WordsCase{R"(set x "q\"b\\s")", {"set", "x", "q\"b\\s"}},
                      WordsCase{R"(file f "a\r\n\t")", {"file", "f", "a\r\n\t"}},
                      WordsCase{R"(file f "\x00\xff\x4A")",
                                {"file", "f",
                                 QByteArray("\x00\xff"
                                            "J",
                                            3)}},
                      WordsCase{"type x \"é\"", {"type", "x", "é"}},
                      WordsCase{"choose @/a\"b", {"choose", "@/a\"b"}}));

class SplitWordsRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(SplitWordsRefuses, AMalformedLineWithItsNumber) {
    try {
        splitWords(GetParam(), 7);
        // The expectation sits in the catch block, so without this an accepted line would pass
        // unnoticed.
        FAIL() << "accepted " << GetParam();
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.lineNumber(), 7);
    }
}

// Unclosed quotes come in three forms here: plain, closed only by an escaped quote, and ending in
// a lone backslash. The others are an unknown escape, \x with one digit or with letters that are
// not hex, and text directly after a closing quote.
INSTANTIATE_TEST_SUITE_P(Lines, SplitWordsRefuses,
                         ::testing::Values("set x \"open", "set x \"a\\\"", "set x \"\\q\"",
                                           "set x \"\\x4\"", "set x \"\\xZZ\"", "set x \"a\"b",
                                           "set x \"ends in a backslash\\"));

TEST(ParseScript, GivesEachCommandTheLinesUnderIt) {
    const Script script = parseScript(
        "# a comment\n"
        "start\r\n"
        "\n"
        "print A_text\n"
        "> A_text = \"x\"\n"
        ">\n"
        "  # indented comment\n"
        "print preview\n");
    // An assertion, since the lines below index into the list.
    ASSERT_EQ(script.commands.size(), 3);
    // This line ends in CR LF, and the CR must not become part of the word.
    EXPECT_EQ(script.commands[0].word, "start");
    EXPECT_EQ(script.commands[0].lineNumber, 2);
    EXPECT_TRUE(script.commands[0].expected.isEmpty());
    const Command& print = script.commands[1];
    EXPECT_EQ(print.arguments, QList<QByteArray>{"A_text"});
    ASSERT_EQ(print.expected.size(), 2);
    EXPECT_EQ(print.expected[0].text, "A_text = \"x\"");
    EXPECT_EQ(print.expected[0].lineNumber, 5);
    // A bare > expects an empty line, which differs from expecting nothing.
    EXPECT_EQ(print.expected[1].text, "");
    EXPECT_EQ(script.lastLineNumber, 8);
    // The transcript keeps every line that is not an expected one, commands in place.
    ASSERT_EQ(script.lines.size(), 6);
    EXPECT_EQ(script.lines[0].commandIndex, -1);
    EXPECT_EQ(script.lines[1].commandIndex, 0);
    EXPECT_EQ(script.lines[3].commandIndex, 1);
    EXPECT_EQ(script.lines[4].commandIndex, -1);
    EXPECT_EQ(script.lines[5].commandIndex, 2);
}

struct RefusedScript {
    const char* text;
    int lineNumber;
};

class ParseScriptRefuses : public ::testing::TestWithParam<RefusedScript> {};

TEST_P(ParseScriptRefuses, TheFirstLineThatCannotRun) {
    try {
        parseScript(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.lineNumber(), GetParam().lineNumber) << error.what();
    }
}

// Argument counts and values are checked while the script is read, so a bad second line is refused
// although the start before it is fine. The > cases show that an expected line needs a command
// above it and a blank after the sign. After shell only "fails" is taken, with "missing" as its
// one optional addition.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ParseScriptRefuses,
    ::testing::Values(
        RefusedScript{"> before any command\n", 1}, RefusedScript{"start\nfrobnicate\n", 2},
        RefusedScript{"start\n>no blank\n", 2}, RefusedScript{"start\nclick\n", 2},
        RefusedScript{"start\nclick a b\n", 2}, RefusedScript{"start\ntype A_text\n", 2},
        RefusedScript{"start\n\nwait soon\n", 3}, RefusedScript{"wait -5\n", 1},
        RefusedScript{"pick S_effectType -1\n", 1}, RefusedScript{"key A_text Nokey\n", 1},
        RefusedScript{"spin UpDown3 sideways\n", 1}, RefusedScript{"answer maybe\n", 1},
        RefusedScript{"print\n", 1}, RefusedScript{"print slide\n", 1},
        RefusedScript{"print slide one\n", 1}, RefusedScript{"print file\n", 1},
        RefusedScript{"print files\n", 1}, RefusedScript{"print A_text extra\n", 1},
        RefusedScript{"start extra\n", 1}, RefusedScript{"file\n", 1},
        RefusedScript{"file a b c\n", 1}, RefusedScript{"shell\n", 1},
        RefusedScript{"shell works\n", 1}, RefusedScript{"shell fails soon\n", 1},
        RefusedScript{"shell fails missing now\n", 1}, RefusedScript{"restore\n", 1},
        RefusedScript{"restore a b\n", 1}));

TEST(ParseScript, TakesEveryCommandWithItsArguments) {
    const Script script = parseScript(
        "file a\nfile a \"b\"\nmkdir m\nphonebook\nphonebook A \"B C\"\nstart\ntick Timer1\n"
        "wait 0\ntype A_text x\nset A_text \"\"\nkey A_text Return\nspin ud1 up\nspin ud1 down\n"
        "pick S_effectType 0\nclick Exit1\nclose AboutWindow\nopendir @\nanswer yes\n"
        "answer no\nchoose @/x\ncancel\nconnect\nprint A_text\nprint slide 1\nprint preview\n"
        "print clipboard\nprint file x\nprint files @\nshell fails\nshell fails missing\nrestore "
        "main_window\nend\n");
    // One command for each script line; the restore line is merely split across two literals. A
    // refused line would already have thrown, so the count guards against lines dropped or merged.
    EXPECT_EQ(script.commands.size(), 32);
}

TEST(KeyCodeByName, QtKeyNamesWithoutTheirPrefix) {
    EXPECT_EQ(keyCodeByName("Return"), Qt::Key_Return);
    EXPECT_EQ(keyCodeByName("Left"), Qt::Key_Left);
    EXPECT_EQ(keyCodeByName("Shift"), Qt::Key_Shift);
    EXPECT_EQ(keyCodeByName("A"), Qt::Key_A);
    // 0 means that no key has this name. The prefix must be left off and the case must match.
    EXPECT_EQ(keyCodeByName("Key_Return"), 0);
    EXPECT_EQ(keyCodeByName("return"), 0);
    EXPECT_EQ(keyCodeByName(""), 0);
}

TEST(ScriptNumber, DecimalDigitsWithinASigned32BitInteger) {
    EXPECT_EQ(scriptNumber("0"), 0);
    // A leading zero does not make the number octal.
    EXPECT_EQ(scriptNumber("0254"), 254);
    EXPECT_EQ(scriptNumber("2147483647"), 2147483647);
    // -1 can stand for a refusal because no sign is accepted, so it is never a value. 2147483648
    // is one more than the largest signed 32-bit integer.
    for (const char* refused :
         {"", "-1", "+1", " 1", "1 ", "2147483648", "99999999999", "1e3", "$10"})
        EXPECT_EQ(scriptNumber(refused), -1) << refused;
}

// Byte arrays with a length of their own, as one of the texts contains a zero byte.
struct QuoteCase {
    QByteArray text;
    QByteArray quoted;
};

class Quote : public ::testing::TestWithParam<QuoteCase> {
protected:
    // The case /tmp/scratch-10 begins with this same path and must stay as it is: the folder is
    // replaced only where the path ends or a slash follows.
    void SetUp() override { setScratchFolder("/tmp/scratch-1"); }
    void TearDown() override { setScratchFolder({}); }
};

TEST_P(Quote, EscapesWhatCannotStandAndWritesTheScratchFolderAsAt) {
    EXPECT_EQ(quote(GetParam().text), GetParam().quoted);
}

// Valid UTF-8 stands unchanged, while bytes that form no valid character are written one by one as
// capital hex. C0 AF is an overlong form, ED A0 80 a surrogate and F4 90 80 80 lies beyond
// U+10FFFF. In E2 82 x the sequence breaks off, so two bytes are escaped and the x stays. The
// file: address shows that the folder is replaced only at the start of a text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Quote,
    ::testing::Values(QuoteCase{"", "\"\""}, QuoteCase{"Quendrix ", "\"Quendrix \""},
                      QuoteCase{"say \"hi\"", R"("say \"hi\"")"},
                      QuoteCase{"C:\\dir", R"("C:\\dir")"},
                      QuoteCase{"a\nb\rc\td", R"("a\nb\rc\td")"},
                      QuoteCase{QByteArray("\x00\x1b\x7f", 3), R"("\x00\x1B\x7F")"},
                      QuoteCase{"\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},
                      QuoteCase{"\xf0\x9f\x99\x82", "\"\xf0\x9f\x99\x82\""},
                      // bytes of a name that is no valid text
                      QuoteCase{"/tmp/scratch-1/\xff\xfe", R"("@/\xFF\xFE")"},
                      QuoteCase{"caf\xe9 \xc3", R"("caf\xE9 \xC3")"},
                      QuoteCase{"\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
                                R"("\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80")"},
                      QuoteCase{"\xe2\x82x", R"("\xE2\x82x")"},
                      QuoteCase{"/tmp/scratch-1", "\"@\""},
                      QuoteCase{"/tmp/scratch-1/Sample .htm", "\"@/Sample .htm\""},
                      QuoteCase{"/tmp/scratch-10", "\"/tmp/scratch-10\""},
                      QuoteCase{"file:///tmp/scratch-1", "\"file:///tmp/scratch-1\""}));

// The way back from what Quote checks: the @ a script writes becomes the folder again, while one
// inside a mail address is left alone.
TEST(ExpandScratch, OnlyAnAtThatBeginsTheArgument) {
    setScratchFolder("/tmp/s");
    EXPECT_EQ(expandScratch("@"), "/tmp/s");
    EXPECT_EQ(expandScratch("@/a b"), "/tmp/s/a b");
    EXPECT_EQ(expandScratch("a@b"), "a@b");
    EXPECT_EQ(expandScratch("mailto:x@y"), "mailto:x@y");
    setScratchFolder({});
}

TEST(FileLineBytes, HighAndControlBytesAsHex) {
    // Unlike quote(), this adds no quotes around the text and leaves quotes and backslashes as
    // they are.
    EXPECT_EQ(fileLineBytes("<p>\"a\\b\"</p>"), "<p>\"a\\b\"</p>");
    // A tab becomes \x09 here, not \t; the length 4 keeps the zero byte in the input.
    EXPECT_EQ(fileLineBytes(QByteArray("\t\x80\xe9\x00", 4)), R"(\x09\x80\xE9\x00)");
}

struct TextLinesCase {
    QByteArray text;
    QList<QByteArray> lines;
};

class SplitTextLines : public ::testing::TestWithParam<TextLinesCase> {};

TEST_P(SplitTextLines, AtEveryKindOfBreak) {
    EXPECT_EQ(splitTextLines(GetParam().text), GetParam().lines);
}

// CR LF counts as one break, and a lone CR or LF as one each, so LF followed by CR LF leaves an
// empty line between. A break at the end closes the last line without adding another: an empty
// text has no lines, a single LF has one empty line.
INSTANTIATE_TEST_SUITE_P(Texts, SplitTextLines,
                         ::testing::Values(TextLinesCase{"", {}}, TextLinesCase{"a", {"a"}},
                                           TextLinesCase{"a\r\n", {"a"}}, TextLinesCase{"\n", {""}},
                                           TextLinesCase{"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                                           TextLinesCase{"a\n\nb\n", {"a", "", "b"}},
                                           TextLinesCase{"a\n\r\nb", {"a", "", "b"}},
                                           TextLinesCase{"a\r\rb", {"a", "", "b"}}));

struct FileLinesCase {
    QByteArray bytes;
    QList<QByteArray> lines;
    // Number of the first line not ended by CR LF, counted from 1; 0 when there is none.
    int notCrlfAt;
};

class SplitFileLines : public ::testing::TestWithParam<FileLinesCase> {};

TEST_P(SplitFileLines, LinesAndTheFirstWithoutCrLf) {
    const FileLines file = splitFileLines(GetParam().bytes);
    EXPECT_EQ(file.lines, GetParam().lines);
    EXPECT_EQ(file.notCrlfAt, GetParam().notCrlfAt);
}

INSTANTIATE_TEST_SUITE_P(Files, SplitFileLines,
                         ::testing::Values(FileLinesCase{"", {}, 0},
                                           FileLinesCase{"a\r\nb\r\n", {"a", "b"}, 0},
                                           FileLinesCase{"\r\n\r\n", {"", ""}, 0},
                                           FileLinesCase{"a\r\nb", {"a", "b"}, 2},
                                           FileLinesCase{"a\nb\r\n", {"a", "b"}, 1},
                                           FileLinesCase{"a\r\nb\r", {"a", "b\r"}, 2},
                                           FileLinesCase{"a\rb\r\n", {"a\rb"}, 0}));

TEST(ColorCode, CapitalHexDigits) {
    EXPECT_EQ(colorCode(QColor(0, 255, 255)), "#00FFFF");
    // The 0C shows that each channel keeps two digits.
    EXPECT_EQ(colorCode(QColor(0xab, 0x0c, 0x9f)), "#AB0C9F");
}

}  // namespace
}  // namespace quendrix::drive
