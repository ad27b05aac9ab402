// Snippet export: Save, Save As, the HTML tab's Save and Copy.
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include "page/snippet.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace quendrix {

namespace {

// Regenerates the page and the preview, then writes the preview's lines to the file. An
// error of either step ends the command before any name is remembered.
void regenerateAndWrite(Tmain_window& window, const std::string& fileName) {
    window.MakeHtml();
    const HtmlBoxLines& lines = window.preview();
    WriteSnippet(fileName, [&lines](int i) { return lines.line(i); });
}

// The preview's lines exactly as they stand. The document's own plain text turns a
// no-break space into a blank; each line is taken as it is instead, and the lines are
// separated by "\n", the plain text's line end that Qt's clipboard gives every platform
// in its own form.
QString previewText(const QTextDocument& document) {
    if (document.isEmpty()) return {};
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void Tmain_window::SaveSnippetAs() {
    const std::optional<std::string> chosen = services().dialogs->saveFile(this, save_box);
    if (!chosen) return;
    const std::string& fileName = *chosen;
    regenerateAndWrite(*this, fileName);
    app().SnippetFileName = fileName;
}

void Tmain_window::SaveSnippet() {
    if (app().SnippetFileName.empty()) {
        SaveSnippetAs();
        return;
    }
    regenerateAndWrite(*this, app().SnippetFileName);
}

void Tmain_window::CopySnippet() {
    // What the last page writing left in the preview, without writing it again.
    QPlainTextEdit* box = htmlPage().html_box;
    box->selectAll();
    services().clipboard->setText(previewText(*box->document()));
}

void Tmain_window::ExplorerButton3Click() {
    CopySnippet();
}
// The tab's button asks for a name every time, unlike the menu's Save.
void Tmain_window::ExplorerButton4Click() {
    SaveSnippetAs();
}
void Tmain_window::Save1Click() {
    SaveSnippet();
}
void Tmain_window::SaveAs1Click() {
    SaveSnippetAs();
}

}  // namespace quendrix
