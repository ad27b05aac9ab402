// SPDX-License-Identifier: MIT
// The main window's side of the editor: its controls as the editor's fields. A field of the
// page "Slide " builds that page when first named, reads too.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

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
        // No is the default: Enter alone never wipes a show.
        return services().boxes->ask(fromUtf8(caption), fromUtf8(text), false, Answer::No) ==
               Answer::Yes;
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

namespace {

// The fields as a collect into a copy of the project reads them, without a change to the
// window. While the page "Slide " waits for its first show, its fields are what its build
// gives them: the layout's "1" in the frame and parameter fields, then the first effect's
// panel, so that nothing builds the page only to be looked at.
class CollectingView : public EditorView {
public:
    CollectingView(EditorView& window, bool slidePageBuilt)
        : window_(window), slidePageBuilt_(slidePageBuilt) {
        texts_.fill("1");
        texts_[static_cast<std::size_t>(Field::BackgroundImage)].clear();
    }

    std::string text(Field field) override {
        return ownField(field) ? texts_[static_cast<std::size_t>(field)] : window_.text(field);
    }
    void setText(Field field, const std::string& text) override {
        if (ownField(field)) texts_[static_cast<std::size_t>(field)] = text;
    }
    void setCaption(Field, const std::string&) override {}
    void setEnabled(Field, bool) override {}
    void setShown(Field, bool) override {}
    bool checked(Field field) override { return window_.checked(field); }
    void setChecked(Field, bool) override {}
    int index(Field field) override { return ownField(field) ? effect_ : window_.index(field); }
    void setIndex(Field field, int index) override {
        if (ownField(field)) effect_ = index;
    }
    void showMessage(const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }

private:
    bool ownField(Field field) const { return !slidePageBuilt_ && field >= Field::SlideNumber; }

    EditorView& window_;
    bool slidePageBuilt_;
    std::array<std::string, FieldCount> texts_;
    int effect_ = -1;
};

}  // namespace

PageContent MainWindow::pageContentNow() {
    Project collected = state_.project;
    CollectingView view(*fieldsView_, slidePageBuilt());
    Editor collecting(collected, view);
    if (!slidePageBuilt()) collecting.startSlidePanel();
    collecting.collect();
    return pageContent(collected, alignmentBox->currentIndex(), playerAction->isChecked());
}

}  // namespace quendrix
