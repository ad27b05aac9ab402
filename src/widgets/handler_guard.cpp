#include "widgets/handler_guard.h"

#include "services/services.h"
#include "project/program_state.h"

namespace quendrix {

namespace {

int handlerDepth = 0;
std::exception_ptr nestedError;

}  // namespace

void showErrorBox(const std::exception& error) {
    services().boxes->error(QString::fromUtf8(ApplicationTitle),
                            QString::fromUtf8(error.what()) + QStringLiteral("."));
}

void runHandler(const std::function<void()>& handler) {
    ++handlerDepth;
    try {
        handler();
    } catch (...) {
        if (handlerDepth > 1) {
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
    --handlerDepth;
    if (handlerDepth == 0) nestedError = nullptr;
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
