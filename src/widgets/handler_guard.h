// SPDX-License-Identifier: MIT
// No exception may cross Qt's event dispatch. Every handler runs through runHandler: an
// error that escapes the outermost handler ends it and is shown in the application's error
// box; an error in a handler that runs nested inside another one (a text set from code
// runs the edit's change handler at once) is carried out through the setter, so it ends the
// outer handler too, as one error, as it would without the dispatch in between. A handler
// that runs from the events of a wait (a timer's, while long work is done off the window
// thread: wait_without_input.h) is an outermost one.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <exception>
#include <functional>

namespace quendrix {

void runHandler(const std::function<void()>& handler);

// Wraps a handler for connect(): the returned callable runs it through runHandler.
template <typename F>
auto guarded(F handler) {
    return [handler](auto&&...) { runHandler(handler); };
}

// Rethrows an error that a nested handler left behind, if any.
void rethrowNestedError();

// Program code sets texts and states through these, so that the change handler runs at
// once and its error, if any, goes on in the caller.
void setTextFromCode(QLineEdit* edit, const QString& text);
void setCheckedFromCode(QCheckBox* box, bool checked);

// Shows an error in the application's error box (the text and a final ".").
void showErrorBox(const std::exception& error);

}  // namespace quendrix
