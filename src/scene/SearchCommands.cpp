/*
 * Opens the course search from the "course_search" command, and shows a page it found in the
 * matching scene's HTML view with the search words highlighted. The opener is a process-wide
 * function slot that start-up fills; while it is empty, the command does nothing.
 */
#include "SearchCommands.h"

#include "HtmlFindBar.h"
#include "SceneInterpreter.h"
#include "SkForm.h"
#include "SkHtml.h"

namespace player {

namespace {

void ShowPageIn(TSkForm& window, const FoundPage& page, const QStringList& queryWords)
{
    // The page is loaded through the html_load command; then the first HTML view whose name
    // matches, ignoring case, opens its find bar on the words.
    window.Dispatch(QStringLiteral("html_load*%1*%2").arg(page.view, page.name));
    for (TSkHtml* html : window.findChildren<TSkHtml*>()) {
        if (html->objectName().compare(page.view, Qt::CaseInsensitive) == 0) {
            html->FindBar()->OpenWords(queryWords);
            return;
        }
    }
}

}  // namespace

CourseSearchOpener& CourseSearching()
{
    static CourseSearchOpener opener;
    return opener;
}

CommandTable SearchCommands()
{
    return {
        {"course_search", [](const CommandCall& call) {
             if (CourseSearching())
                 CourseSearching()(call.scene.Form(), call.arg0);
         }},
    };
}

void ShowFoundPage(TSkForm* window, const FoundPage& page, const QStringList& queryWords)
{
    const auto show = [page, queryWords](TSkForm& shown) { ShowPageIn(shown, page, queryWords); };
    // Scene names are compared ignoring case.
    if (page.scene.compare(window->StructName(), Qt::CaseInsensitive) == 0)
        show(*window);
    else
        SceneInterpreter::ShowModal(window, page.scene, show);
}

}  // namespace player
