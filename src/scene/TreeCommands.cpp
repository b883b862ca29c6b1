/*
 * Builds the catalogue's tree commands. Entries for the plain tree are bound through OnTree to a
 * TSkTree of Family::Tree, and the "treeex_" entries through OnTreeEx to a TSkTreeEx of
 * Family::TreeEx. Each entry's lambda calls the control's own history, navigation, check or
 * visibility methods, and some pass on the command's first argument.
 */
#include "TreeCommands.h"

#include "NumberText.h"
#include "SkTree.h"
#include "SkTreeEx.h"

namespace player {

namespace {

Command OnTree(std::function<void(TSkTree&, const CommandCall&)> operation, CommandArg arg1 = {})
{
    // Only tree_go_history passes an argument description, a number, for checking.
    return On<TSkTree>(Family::Tree, std::move(operation), std::move(arg1));
}

Command OnTreeEx(std::function<void(TSkTreeEx&, const CommandCall&)> operation)
{
    return On<TSkTreeEx>(Family::TreeEx, std::move(operation));
}

// The tree is hidden while every node changes, and shown again.
Command Reshaped(void (QTreeView::*change)())
{
    // The tree is shown afterwards even if it was hidden before the command.
    return OnTree([change](TSkTree& tree, const CommandCall&) {
        tree.hide();
        (tree.*change)();
        tree.show();
    });
}

}  // namespace

CommandTable TreeCommands()
{
    // tree_back moves the history position up by one and tree_forward down by one, both through
    // GoHistory; treeex_show_or_hide flips visibility with setVisible(isHidden()).
    return {
        {"tree_go_history", OnTree([](TSkTree& t, const CommandCall& call) { t.GoHistory(StrToInt(call.arg1)); },
                                   CommandArg::Number())},
        {"tree_back", OnTree([](TSkTree& t, const CommandCall&) { t.GoHistory(t.HistoryPosition() + 1); })},
        {"tree_forward", OnTree([](TSkTree& t, const CommandCall&) { t.GoHistory(t.HistoryPosition() - 1); })},
        {"tree_go", OnTree([](TSkTree& t, const CommandCall& call) {
             // The tree takes focus first, then selects the node whose link matches arg1.
             t.setFocus();
             t.SelectNode(t.FindNodeByLink(call.arg1));
         })},
        {"treeex_go", OnTreeEx([](TSkTreeEx& t, const CommandCall& call) {
             // The same for the extended tree, focusing the item found by link.
             t.setFocus();
             t.FocusItem(t.FindItemByLink(call.arg1));
         })},
        {"treeex_check_all", OnTreeEx([](TSkTreeEx& t, const CommandCall&) { t.CheckAll(); })},
        {"treeex_un_check_all", OnTreeEx([](TSkTreeEx& t, const CommandCall&) { t.UncheckAll(); })},
        {"treeex_show_or_hide", OnTreeEx([](TSkTreeEx& t, const CommandCall&) { t.setVisible(t.isHidden()); })},
        {"tree_show_or_hide", OnTree([](TSkTree& t, const CommandCall&) { t.ShowOrHide(); })},
        {"treeex_next", OnTreeEx([](TSkTreeEx& t, const CommandCall&) { t.FocusNext(); })},
        {"treeex_prev", OnTreeEx([](TSkTreeEx& t, const CommandCall&) { t.FocusPrev(); })},
        {"tree_next", OnTree([](TSkTree& t, const CommandCall&) { t.SelectNext(); })},
        {"tree_prev", OnTree([](TSkTree& t, const CommandCall&) { t.SelectPrev(); })},
        {"tree_expand", Reshaped(&QTreeView::expandAll)},
        // Scenes write this name with the Cyrillic letter "с" (U+0441) after "tree_".
        {QString::fromUtf8("tree_сollapse"), Reshaped(&QTreeView::collapseAll)},
    };
}

}  // namespace player
