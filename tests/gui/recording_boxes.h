// SPDX-License-Identifier: MIT
// The message boxes of the window tests: every box the program asks for is recorded (its
// kind, caption and text, and the text a watched field held at that moment) instead of
// shown, and every question gets the same answer. Boxes may be passed on to another
// implementation too (the real ones), the first few of them.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

#include "services/services.h"

namespace quendrix::testing_support {

struct BoxShown {
    enum class Kind { Message, Information, Question, Error };
    Kind kind;
    QString caption;
    QString text;
    // What the watched field held while the box was up.
    QString fieldText;
};

class RecordingBoxes : public MessageBoxes {
public:
    void message(const QString& caption, const QString& text) override {
        record(BoxShown::Kind::Message, caption, text);
        if (passOn()) passOnTo->message(caption, text);
    }
    void information(const QString& caption, const QString& text) override {
        record(BoxShown::Kind::Information, caption, text);
        if (passOn()) passOnTo->information(caption, text);
    }
    bool question(const QString& caption, const QString& text) override {
        record(BoxShown::Kind::Question, caption, text);
        if (passOn()) return passOnTo->question(caption, text);
        return answerYes;
    }
    void error(const QString& caption, const QString& text) override {
        record(BoxShown::Kind::Error, caption, text);
        if (passOn()) passOnTo->error(caption, text);
    }

    // The texts of every box, or of the boxes of one kind, in their order.
    QStringList texts() const {
        QStringList all;
        for (const BoxShown& box : shown) all << box.text;
        return all;
    }
    QStringList texts(BoxShown::Kind kind) const {
        QStringList some;
        for (const BoxShown& box : shown)
            if (box.kind == kind) some << box.text;
        return some;
    }
    QStringList errors() const { return texts(BoxShown::Kind::Error); }

    // The answer to every question, unless the boxes are passed on.
    bool answerYes = false;
    QLineEdit* watched = nullptr;
    // Where the boxes are passed on, while fewer than passOnAtMost have been.
    MessageBoxes* passOnTo = nullptr;
    std::size_t passOnAtMost = std::numeric_limits<std::size_t>::max();
    std::vector<BoxShown> shown;

private:
    void record(BoxShown::Kind kind, const QString& caption, const QString& text) {
        shown.push_back({kind, caption, text, watched ? watched->text() : QString()});
    }
    bool passOn() const { return passOnTo != nullptr && shown.size() <= passOnAtMost; }
};

// Boxes that nobody looks at; every question is answered with No.
using SilentBoxes = RecordingBoxes;

}  // namespace quendrix::testing_support
