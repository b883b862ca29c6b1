/*
 * Builds the command table for favourites. Each entry maps a command name to a handler that
 * changes the scene's stored favourites. The tree commands work on the entry the tree's current
 * item stands for.
 */
#include "MenuCommands.h"

#include "SceneMemory.h"
#include "SkCommand.h"
#include "SkTree.h"
#include "SkTreeEx.h"

namespace player {

CommandTable MenuCommands()
{
    return {
        // The whole argument text: the favourite's action may itself hold "*".
        {"menu_del_favore", [](const CommandCall& call) { call.scene.Memory().DeleteFavorite(call.command.ArgText); }},
        {"tree_del_favorite", On<TSkTree>(Family::Tree, [](TSkTree& tree, const CommandCall& call) {
             // A selection without a link is not a favourite, so nothing is removed.
             if (!tree.SelectedLink().isEmpty())
                 call.scene.Memory().DeleteFavorite(tree.CurrentAction());
         })},
        {"tree_add_favorite", On<TSkTree>(Family::Tree, [](TSkTree& tree, const CommandCall& call) {
             if (!tree.SelectedLink().isEmpty())
                 call.scene.Memory().AddFavorite(tree.currentItem()->text(0) + u'=' + tree.CurrentAction());
         })},
        {"treeex_add_favorite", On<TSkTreeEx>(Family::TreeEx, [](TSkTreeEx& tree, const CommandCall& call) {
             const QTreeWidgetItem* item = tree.currentItem();
             const QString link = ItemFileTree::LinkOf(item);
             if (!link.isEmpty())
                 call.scene.Memory().AddFavorite(item->text(0) + u'=' + link);
         })},
    };
}

}  // namespace player
