// SPDX-License-Identifier: MIT
#include "text_format.h"

namespace quendrix::drive {

namespace {

// Turns texts into the escaped one-line form of the output, and cuts texts and file contents into
// lines. The static path here is the shared state: expandScratch puts it in for a leading "@" and
// quote takes it out again, so setScratchFolder has to run before either can translate. While the
// path is empty, quote shortens nothing and expandScratch merely drops the "@".
QByteArray& scratch() {
    static QByteArray path;
    return path;
}

void appendHex(QByteArray& out, unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

// The scratch folder's path at the start of a text, as a whole folder name: "@" or "@/...".
bool beginsWithScratch(const QByteArray& text) {
    const QByteArray& folder = scratch();
    // Every text starts with an empty prefix, so without the first test an unset folder would put
    // "@" before every quoted text.
    if (folder.isEmpty() || !text.startsWith(folder)) return false;
    // With the folder "/tmp/s", the texts "/tmp/s" and "/tmp/s/a" match and "/tmp/sx" does not.
    // The size comparison comes first and keeps the index inside the text.
    return text.size() == folder.size() || text[folder.size()] == '/' || folder.endsWith('/');
}

// The length of the valid UTF-8 sequence that starts at text[i], or 0 where none does (a
// stray byte, a sequence cut short, an overlong form, a surrogate, a code point past
// U+10FFFF).
qsizetype utf8SequenceAt(const QByteArray& text, qsizetype i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    // These bounds hold for the second byte only, where some lead bytes narrow them; later bytes
    // run from 0x80 to 0xBF. So E0 80 80 fails, because after E0 the second byte must be at least
    // A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Has to precede the loop, which reads up to text[i + length - 1].
    if (i + length > text.size()) return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

void setScratchFolder(const QByteArray& path) {
    scratch() = path;
}

const QByteArray& scratchFolder() {
    return scratch();
}

QByteArray expandScratch(const QByteArray& argument) {
    if (!argument.startsWith('@')) return argument;
    return scratch() + argument.mid(1);
}

QByteArray quote(const QByteArray& utf8) {
    QByteArray text = utf8;
    QByteArray out = "\"";
    if (beginsWithScratch(text)) {
        out += '@';
        // Cuts only the folder, so "/tmp/s/a" goes on as "/a" and comes out as "@/a".
        text = text.mid(scratch().size());
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    appendHex(out, byte);
                } else if (byte >= 0x80) {
                    // A character stands as it is; a byte that is no part of one (a name
                    // that is no valid text) as its escape.
                    const qsizetype length = utf8SequenceAt(text, i);
                    if (length == 0) {
                        appendHex(out, byte);
                    } else {
                        out += text.mid(i, length);
                        // The loop's own ++i takes the last step: a three-byte character at 5
                        // moves i to 7, and the next round starts at 8.
                        i += length - 1;
                    }
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

QByteArray quote(const QString& text) {
    return quote(text.toUtf8());
}

QByteArray fileLineBytes(const QByteArray& line) {
    QByteArray out;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80)
            appendHex(out, byte);
        else
            out += c;
    }
    return out;
}

QList<QByteArray> splitTextLines(const QByteArray& text) {
    QList<QByteArray> lines;
    QByteArray current;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '\r' || c == '\n') {
            // Takes CR LF as one break, so "a\r\n\nb" gives "a", an empty line and "b".
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            lines.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

FileLines splitFileLines(const QByteArray& bytes) {
    FileLines result;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype feed = bytes.indexOf('\n', start);
        const bool lastUnended = feed < 0;
        const qsizetype end = lastUnended ? bytes.size() : feed;
        QByteArray line = bytes.mid(start, end - start);
        // A CR at the very end of the file, with no LF after it, stays in the line and the line
        // counts as not ended by CR LF.
        const bool crlf = !lastUnended && line.endsWith('\r');
        if (crlf) line.chop(1);
        result.lines.append(line);
        // Zero means none found yet, so later lines cannot overwrite the first: "a\r\nb\nc" gives
        // 2.
        if (!crlf && result.notCrlfAt == 0)
            result.notCrlfAt = static_cast<int>(result.lines.size());
        start = lastUnended ? bytes.size() : feed + 1;
    }
    return result;
}

QByteArray colorCode(const QColor& color) {
    return QByteArray("#") + color.name(QColor::HexRgb).mid(1).toUpper().toLatin1();
}

}  // namespace quendrix::drive
