#pragma once

#include <QString>

namespace player {

class KeyExaminer;
class SceneContext;
class TSkHtml;
class TSkItem;
class TSkPopMenu;
class TSkTree;

// Fills a scene's pop-up menus: from their own section when the menu is created, and from the
// history of an HTML view or a tree each time a history menu opens.
class MenuBuilder {
public:
    explicit MenuBuilder(SceneContext& scene) : scene_(scene) {}

    // Reads the menu's section `name`: its settings, first items and last items. Items with a
    // shortcut also become hot keys of the window.
    void BuildMenu(TSkPopMenu* menu, const QString& name);
    // Refills a history menu from its target's history; false (and nothing changed) for a menu
    // that lists no history.
    bool BuildHistoryMenu(TSkPopMenu* menu);

    // Whether a menu's section uses the key (lower case), and what its value means.
    static bool Knows(const QString& key);
    static void Examine(KeyExaminer& examiner, const QString& key, const QString& value);

    // Choosing the item runs its action in the scene.
    static void HookItem(SceneContext& scene, TSkItem* item);

private:
    void ApplySetting(TSkPopMenu* menu, const QString& name, const QString& key, const QString& value);
    int AddItems(TSkPopMenu* menu, QString captions, QString actions, QString keys);
    void ListHtmlHistory(TSkPopMenu* menu, TSkHtml* html);
    void ListTreeHistory(TSkPopMenu* menu, TSkTree* tree);
    void Add(TSkPopMenu* menu, const QString& caption, const QString& action);

    SceneContext& scene_;
};

}  // namespace player
