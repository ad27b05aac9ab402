// SPDX-License-Identifier: MIT
#include "widgets/handler_guard.h"

#include <utility>
#include <vector>

#include "project/program_state.h"
#include "services/services.h"
#include "services/wait_without_input.h"

namespace quendrix {

namespace {

// The number of waits under way when each running handler began, the innermost last.
std::vector<int> running;
std::exception_ptr nestedError;

}  // namespace

void showErrorBox(const std::exception& error) {
    services().boxes->error(QString::fromUtf8(ApplicationTitle),
                            QString::fromUtf8(error.what()) + QStringLiteral("."));
}

void runHandler(const std::function<void()>& handler) {
    // Nested: run by another handler with no wait between them (a text set from code). One
    // that a wait's events run (a timer's, while the page is written) is outermost: its error
    // is shown, and neither ends nor reaches the handler that waits.
    const bool nested = !running.empty() && running.back() == waitsUnderWay();
    std::exception_ptr outerError = nested ? nullptr : std::exchange(nestedError, nullptr);
    running.push_back(waitsUnderWay());
    try {
        handler();
    } catch (...) {
        if (nested) {
            if (!nestedError) nestedError = std::current_exception();
        } else {
            try {
                throw;
            } catch (const std::exception& error) {
                showErrorBox(error);
            } catch (...) {
                showErrorBox(std::runtime_error("Unknown error"));
            }
        }
    }
    running.pop_back();
    if (!nested) nestedError = std::move(outerError);
}

void rethrowNestedError() {
    if (nestedError) std::rethrow_exception(std::exchange(nestedError, nullptr));
}

void setTextFromCode(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    rethrowNestedError();
}

void setCheckedFromCode(QCheckBox* box, bool checked) {
    box->setChecked(checked);
    rethrowNestedError();
}

}  // namespace quendrix
