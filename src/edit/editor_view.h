// SPDX-License-Identifier: MIT
// What the editor asks of the main window's editing controls, named by purpose. The editor
// (edit/editor.h) holds the rules; the windows implement this interface over their widgets,
// and the unit tests over a plain recording fake.
//
// How the windows implement each call (all texts are UTF-8):
//
// - text(field): the edit's text. A page built on first use may be built by any call that
//   names one of its fields (every call below, reads too): the build comes first, gives the
//   page Editor::startSlidePanel() once Editor::startProject() has run, and then the call
//   goes on. The editor's rules give the same outcome whenever that happens (a unit test
//   holds them to it).
// - setText(field, text): when the text differs from the field's, set it and, before
//   returning, run the field's change rule, Editor::textChanged(field): in the windows the
//   edit's textChanged signal, connected through the handler guard, runs it. When the text
//   is the same, nothing runs. So a rule that replaces its own field's text runs itself once
//   more, nested, inside this call, and the order of messages and stores depends on it.
//   An error that escapes the nested run is not shown there: it leaves setText, after the
//   text is set, as the same exception (handler_guard's setTextFromCode does this), so it
//   ends the outer rule too and the outermost guard shows one error box.
// - setCaption(field, caption): a label's text (the slide number, a parameter's caption);
//   no rule runs.
// - setEnabled / setShown: enable or disable, show or hide the control; no rule runs.
// - checked(field) / setChecked(field, checked): the check box's state; setting a state
//   that differs runs Editor::checkedChanged(field) before returning, with errors as for
//   setText (the windows connect `toggled`).
// - index(field) / setIndex(field, index): the selected item of a drop-down list (-1: none);
//   a selection made by program runs no rule (the windows handle only `activated`, which
//   calls Editor::effectChosen() or Editor::alignmentChosen()).
// - showMessage(text): a plain message box (no icon, one OK button, the application's title
//   as caption) through the MessageBoxes service; returns when it is closed.
// - ask(caption, text): an information box with Yes and No, No the default button, through
//   the MessageBoxes service's ask; true for Yes only.
//
// The user's own edits reach the editor the same way: textChanged for every text change of
// an edit with a rule, checkedChanged for the check box, effectChosen/alignmentChosen for a
// choice in a list, and the click handlers of Editor for the buttons and swatches. In the
// windows, for example:
//
//   connect(edit, &QLineEdit::textChanged, this,
//           guarded([this, field] { editor_.textChanged(field); }));
//   void setText(Field field, const std::string& text) override {
//       setTextFromCode(edit(field), QString::fromUtf8(text));
//   }
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quendrix {

// Every control the editor reads or writes. The comment gives its objectName.
enum class Field {
    // Page "Settings".
    AppletWidth,   // A_width_box, edit
    AppletHeight,  // A_height_box, edit
    SlideCount,    // A_numSlides_box, edit
    SlideRate,     // A_slideRate_box, edit
    LinkTarget,    // A_linkTo, edit
    PageTitle,     // html_title, edit
    Alignment,     // A_alignment_box, drop-down list
    NoText,        // No_Text_Check, check box
    ScrollSpeed,   // scroll_speedBox, edit
    MessageText,   // A_text, edit
    // Page "Slide ".
    SlideNumber,      // display_num, label
    FrameDelay,       // S_frameRate, edit
    FrameCount,       // S_numFrames, edit
    BackgroundImage,  // S_bkImage, edit
    Effect,           // S_effectType, drop-down list
    Param1,           // S_param1 to S_param5, edits
    Param2,
    Param3,
    Param4,
    Param5,
    ParamCaption1,  // Param_Label1, Param_label2, Param_Label3, Param_Label4, Param_Label5
    ParamCaption2,
    ParamCaption3,
    ParamCaption4,
    ParamCaption5,
    ParamSpinner1,  // the spinners of S_param1 to S_param5: ud5, ud1, ud4, ud2, ud3
    ParamSpinner2,
    ParamSpinner3,
    ParamSpinner4,
    ParamSpinner5,
    ColourName,  // color_label, read-only edit
};

inline constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::ColourName) + 1;
inline constexpr std::size_t ParamCount = 5;

// Parameter i (0 to 4): its edit, its caption label, its spinner.
constexpr Field paramField(std::size_t i) {
    return static_cast<Field>(static_cast<std::size_t>(Field::Param1) + i);
}
constexpr Field paramCaption(std::size_t i) {
    return static_cast<Field>(static_cast<std::size_t>(Field::ParamCaption1) + i);
}
constexpr Field paramSpinner(std::size_t i) {
    return static_cast<Field>(static_cast<std::size_t>(Field::ParamSpinner1) + i);
}

// The control's objectName, as the scenarios and docs/controls.md name it.
std::string_view controlName(Field field);

class EditorView {
public:
    virtual ~EditorView() = default;

    virtual std::string text(Field field) = 0;
    virtual void setText(Field field, const std::string& text) = 0;
    virtual void setCaption(Field field, const std::string& caption) = 0;
    virtual void setEnabled(Field field, bool enabled) = 0;
    virtual void setShown(Field field, bool shown) = 0;
    virtual bool checked(Field field) = 0;
    virtual void setChecked(Field field, bool checked) = 0;
    virtual int index(Field field) = 0;
    virtual void setIndex(Field field, int index) = 0;

    virtual void showMessage(const std::string& text) = 0;
    virtual bool ask(const std::string& caption, const std::string& text) = 0;
};

}  // namespace quendrix
