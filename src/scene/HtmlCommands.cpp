/*
 * Builds the table of html_ commands. Each row wraps an operation on TSkHtml with On for the Html
 * family, plus an optional argument kind that describes arg1.
 */
#include "HtmlCommands.h"

#include "HtmlFindBar.h"
#include "HtmlPrinting.h"
#include "HtmlViewer.h"
#include "NumberText.h"
#include "SkForm.h"
#include "SkHtml.h"

namespace player {

namespace {

using HtmlOperation = std::function<void(TSkHtml&, const CommandCall&)>;

Command OnHtml(HtmlOperation operation, CommandArg arg1 = {})
{
    return On<TSkHtml>(Family::Html, std::move(operation), std::move(arg1));
}

// One step through the history; the linked tree then follows the page in view, even when the
// step went nowhere.
Command HistoryStep(int step)
{
    // The step is added to the current history index: html_back passes +1 and html_forward -1, so
    // higher indexes are older pages, and from index 2 back asks for 3.
    return OnHtml([step](TSkHtml& html, const CommandCall&) {
        HtmlViewer* viewer = html.Viewer();
        viewer->SetHistoryIndex(viewer->History().Index() + step);
        html.SyncTree(viewer->CurrentFile());
    });
}

}  // namespace

CommandTable HtmlCommands()
{
    // html_go_history sets an absolute index from its number, unlike the relative back and forward
    // steps.
    return {
        {"html_back", HistoryStep(+1)},
        {"html_forward", HistoryStep(-1)},
        {"html_copy", OnHtml([](TSkHtml& html, const CommandCall&) { html.Viewer()->copy(); })},
        {"html_sel_all", OnHtml([](TSkHtml& html, const CommandCall&) {
             // The viewer takes focus before its whole text is selected.
             html.Viewer()->setFocus();
             html.Viewer()->selectAll();
         })},
        {"html_load", OnHtml(
                          [](TSkHtml& html, const CommandCall& call) {
                              // The tree is synced to the file name before loading, so it follows
                              // the requested page even if loading throws.
                              html.SyncTree(call.arg1);
                              html.LoadFromFile(call.arg1);
                          },
                          CommandArg::File(FileUse::Page))},
        {"html_print", OnHtml([](TSkHtml& html, const CommandCall&) {
             if (HtmlPrinting().print)
                 HtmlPrinting().print(*html.Viewer());
         })},
        {"html_preview", OnHtml([](TSkHtml& html, const CommandCall& call) {
             // The scene's form is passed to the preview along with the viewer.
             PreviewHtmlDocument(call.scene.Form(), *html.Viewer());
         })},
        {"html_go_top", OnHtml([](TSkHtml& html, const CommandCall&) { html.SetVertPosition(0); })},
        {"html_find", OnHtml([](TSkHtml& html, const CommandCall& call) { html.FindBar()->Open(call.arg1); })},
        {"html_go_history", OnHtml([](TSkHtml& html, const CommandCall& call) { html.Viewer()->SetHistoryIndex(StrToInt(call.arg1)); },
                                   CommandArg::Number())},
    };
}

}  // namespace player
