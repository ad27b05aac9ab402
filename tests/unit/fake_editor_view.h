// SPDX-License-Identifier: MIT
// A plain stand-in for the main window's editing controls: it holds each field's state,
// records every call the editor makes, runs the editor's change rule when a set text or
// state differs (nested, inside the setter, as the windows do), and answers the question
// box from a queue. Fields start as the main window lays them out.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "edit/editor.h"
#include "edit/editor_view.h"

namespace quendrix::fixtures {

struct FakeField {
    std::string text;
    std::string caption;
    bool enabled = true;
    bool shown = true;
    bool checked = false;
    int index = -1;
};

class FakeEditorView : public EditorView {
public:
    FakeEditorView() {
        const auto start = [this](Field field, const char* text) { at(field).text = text; };
        start(Field::AppletWidth, "1");
        start(Field::AppletHeight, "1");
        start(Field::SlideCount, "1");
        start(Field::SlideRate, "1");
        start(Field::PageTitle, "Sample ");
        start(Field::ScrollSpeed, "0");
        start(Field::MessageText, "place your message here");
        at(Field::NoText).checked = true;
        at(Field::SlideNumber).caption = "1";
        start(Field::FrameDelay, "1");
        start(Field::FrameCount, "1");
        at(Field::Effect).index = 0;
        for (std::size_t i = 0; i < ParamCount; ++i) {
            start(paramField(i), "1");
            at(paramCaption(i)).caption = "misc param";
        }
        start(Field::ColourName, "Black");
    }

    // The editor whose rules the setters run.
    void attach(Editor& editor) { editor_ = &editor; }

    FakeField& at(Field field) { return fields_.at(static_cast<std::size_t>(field)); }

    // What the user does: the same change events as the program's setters, logged apart.
    void enter(Field field, const std::string& text) {
        reach(field);
        if (!at(field).enabled) throw std::logic_error(name(field) + " is disabled");
        log("enter " + name(field) + " " + quoted(text));
        changeText(field, text);
    }
    // One key at a time, each prefix a change of its own.
    void typeKeys(Field field, const std::string& keys) {
        for (const char key : keys) enter(field, at(field).text + key);
    }
    void click(Field box) {
        reach(box);
        log("click " + name(box));
        at(box).checked = !at(box).checked;
        if (editor_) editor_->checkedChanged(box);
    }
    void pick(Field field, int index) {
        reach(field);
        log("pick " + name(field) + " " + std::to_string(index));
        at(field).index = index;
    }

    // Every call so far, one line each, in order; and only those of one kind.
    std::vector<std::string> calls;
    std::vector<std::string> callsOf(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(kind + " ", 0) == 0) found.push_back(call);
        return found;
    }
    // The editor's writes, without its reads.
    std::vector<std::string> writes() const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind("text ", 0) != 0 && call.rfind("checked ", 0) != 0 &&
                call.rfind("index ", 0) != 0)
                found.push_back(call);
        return found;
    }

    // A page built on first use, as the windows build "Slide ": the first call that names
    // one of its fields runs this first (the build and what it gives the page).
    std::function<void()> buildSlidePage;

    // Answers of the question box, first first; an empty queue answers No.
    std::deque<bool> answers;
    // Runs while a message box is up, before it is closed.
    std::function<void()> whileMessageShows;

    std::string text(Field field) override {
        reach(field);
        log("text " + name(field));
        return at(field).text;
    }
    void setText(Field field, const std::string& text) override {
        reach(field);
        log("setText " + name(field) + " " + quoted(text));
        changeText(field, text);
    }
    void setCaption(Field field, const std::string& caption) override {
        reach(field);
        log("setCaption " + name(field) + " " + quoted(caption));
        at(field).caption = caption;
    }
    void setEnabled(Field field, bool enabled) override {
        reach(field);
        log(std::string(enabled ? "enable " : "disable ") + name(field));
        at(field).enabled = enabled;
    }
    void setShown(Field field, bool shown) override {
        reach(field);
        log(std::string(shown ? "show " : "hide ") + name(field));
        at(field).shown = shown;
    }
    bool checked(Field field) override {
        reach(field);
        log("checked " + name(field));
        return at(field).checked;
    }
    void setChecked(Field field, bool checked) override {
        reach(field);
        log("setChecked " + name(field) + (checked ? " checked" : " unchecked"));
        if (at(field).checked == checked) return;
        at(field).checked = checked;
        if (editor_) editor_->checkedChanged(field);
    }
    int index(Field field) override {
        reach(field);
        log("index " + name(field));
        return at(field).index;
    }
    void setIndex(Field field, int index) override {
        reach(field);
        log("setIndex " + name(field) + " " + std::to_string(index));
        at(field).index = index;
    }
    void showMessage(const std::string& text) override {
        log("message " + quoted(text));
        if (whileMessageShows) whileMessageShows();
    }
    bool ask(const std::string& caption, const std::string& text) override {
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        log("ask " + quoted(caption) + " " + quoted(text) + (yes ? " -> yes" : " -> no"));
        return yes;
    }

private:
    static std::string name(Field field) { return std::string(controlName(field)); }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }
    void log(std::string call) { calls.push_back(std::move(call)); }

    void reach(Field field) {
        if (field < Field::SlideNumber || !buildSlidePage) return;
        log("build tabsheet2");
        // Once: the build reaches the page's fields itself.
        std::exchange(buildSlidePage, nullptr)();
    }

    void changeText(Field field, std::string text) {
        // The same text changes nothing and runs nothing.
        if (at(field).text == text) return;
        at(field).text = std::move(text);
        if (editor_) editor_->textChanged(field);
    }

    std::array<FakeField, FieldCount> fields_{};
    Editor* editor_ = nullptr;
};

}  // namespace quendrix::fixtures
