// SPDX-License-Identifier: MIT
// The main window's side of the editor: its controls as the editor's fields. A field of the
// page "Slide " builds that page when first named, reads too.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "services/services.h"
#include "shell/main_window.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QWidget* MainWindow::fieldControl(Field field) {
    if (field >= Field::SlideNumber) ensureSlidePage();
    return fields_.at(static_cast<std::size_t>(field));
}

QLineEdit* MainWindow::fieldEdit(Field field) {
    return qobject_cast<QLineEdit*>(fieldControl(field));
}

class MainWindow::FieldsView : public EditorView {
public:
    explicit FieldsView(MainWindow& window) : window_(window) {}

    std::string text(Field field) override {
        return window_.fieldEdit(field)->text().toStdString();
    }

    void setText(Field field, const std::string& text) override {
        // The field's rule runs at once when the text differs, and its error goes on here.
        setTextFromCode(window_.fieldEdit(field), fromUtf8(text));
    }

    void setCaption(Field field, const std::string& caption) override {
        qobject_cast<QLabel*>(window_.fieldControl(field))->setText(fromUtf8(caption));
    }

    void setEnabled(Field field, bool enabled) override {
        window_.fieldControl(field)->setEnabled(enabled);
    }

    void setShown(Field field, bool shown) override {
        window_.fieldControl(field)->setVisible(shown);
    }

    bool checked(Field field) override { return checkBox(field)->isChecked(); }

    void setChecked(Field field, bool checked) override {
        setCheckedFromCode(checkBox(field), checked);
    }

    int index(Field field) override { return comboBox(field)->currentIndex(); }

    void setIndex(Field field, int index) override {
        // A choice made by program runs no rule: only the user's choice (activated) does.
        comboBox(field)->setCurrentIndex(index);
    }

    void showMessage(const std::string& text) override {
        services().boxes->message(QString::fromUtf8(ApplicationTitle), fromUtf8(text));
    }

    bool ask(const std::string& caption, const std::string& text) override {
        return services().boxes->question(fromUtf8(caption), fromUtf8(text));
    }

private:
    QCheckBox* checkBox(Field field) {
        return qobject_cast<QCheckBox*>(window_.fieldControl(field));
    }
    QComboBox* comboBox(Field field) {
        return qobject_cast<QComboBox*>(window_.fieldControl(field));
    }

    MainWindow& window_;
};

std::unique_ptr<EditorView> MainWindow::makeFieldsView() {
    return std::make_unique<FieldsView>(*this);
}

}  // namespace quendrix
