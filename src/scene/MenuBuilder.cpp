/*
 * Turns a menu's ini section into a pop-up menu, and refills history menus from an HTML view or a
 * tree. BuildMenu checks the required keys and applies every setting through ApplySetting. Only
 * then does it add the first and last item groups, so the global action is already set when items
 * fall back on it. Every item, whether built or listed from history, goes through HookItem, so
 * choosing it runs its action with errors caught. MenuKeys gives examiners the same keys and what
 * each value means.
 */
#include "MenuBuilder.h"

#include "ErrorGuard.h"
#include "HtmlViewer.h"
#include "IniFile.h"
#include "KeyExaminer.h"
#include "NumberText.h"
#include "SceneContext.h"
#include "SceneMemory.h"
#include "SkForm.h"
#include "SkHtml.h"
#include "SkPopMenu.h"
#include "SkTree.h"
#include "SkinForm.h"
#include "TextUtils.h"
#include "Ui.h"
#include "ValueParsers.h"

#include <functional>
#include <map>

namespace player {

namespace {

// Each of a list of values separated by ";".
Examine EachItem(std::function<void(KeyExaminer&, const QString&)> examine)
{
    // For example, 'a;b;' gives 'a', 'b' and an empty item, because split keeps empty parts; an
    // empty value still gives one empty item.
    return [examine](KeyExaminer& examiner, const QString& value) {
        for (const QString& item : value.split(u';'))
            examine(examiner, item);
    };
}

// The keys of a menu's section and what their values mean.
const std::map<QString, Examine>& MenuKeys()
{
    // The table is built on the first call and then kept. Its keys are lower case, matching the
    // keys Knows and Examine receive.
    static const std::map<QString, Examine> keys = [] {
        const Examine actions = EachItem([](KeyExaminer& examiner, const QString& item) { examiner.RunsAction(item, false); });
        const Examine shortcuts = EachItem([](KeyExaminer& examiner, const QString& item) { examiner.ReadsShortCut(item); });
        const Examine history = ObjectValue({Family::Html, Family::Tree}, KeyExaminer::Lookup::WhenUsed);
        // Keys mapped to an empty Examine are plain text.
        return std::map<QString, Examine>{
            {"caption", {}},      {"action", actions},      {"key", shortcuts},
            {"last_caption", {}}, {"last_action", actions}, {"last_key", shortcuts},
            {"glob_action", ActionValue(true)}, {"menu_system", {}}, {"length", NumberValue()},
            {"favorite", {}},     {"history_back", history}, {"history_prev", history},
            {"history_full", history},
        };
    }();
    return keys;
}

}  // namespace

bool MenuBuilder::Knows(const QString& key)
{
    return MenuKeys().count(key) > 0;
}

void MenuBuilder::Examine(KeyExaminer& examiner, const QString& key, const QString& value)
{
    const auto found = MenuKeys().find(key);
    // Unknown keys and plain-text keys both do nothing.
    if (found != MenuKeys().end() && found->second)
        found->second(examiner, value);
}

void MenuBuilder::HookItem(SceneContext& scene, TSkItem* item)
{
    // Errors of the action end here, in the slot: they must not unwind through Qt's signal code.
    QObject::connect(item, &QAction::triggered, item, [&scene, item] { GuardedCall([&] { scene.ControlClick(item); }); });
}

void MenuBuilder::BuildMenu(TSkPopMenu* menu, const QString& name)
{
    const IniFile& ini = scene_.Ini();
    // An empty or missing section leaves the menu untouched.
    const QStringList keys = ini.KeyNames(name);
    if (keys.isEmpty())
        return;
    // Key names may be written in any case in the file, so they are compared lower-cased.
    const auto has = [&keys](const char* wanted) {
        return std::any_of(keys.begin(), keys.end(), [wanted](const QString& key) { return key.toLower() == QLatin1String(wanted); });
    };
    // A menu needs either glob_action or both caption and action. Without them a message is shown
    // and nothing is built.
    if (!has("glob_action") && !(has("caption") && has("action"))) {
        Ui::Instance().Message(QString::fromUtf8("Для меню ") + name + QString::fromUtf8(" надо указать все параметры:")
                               + QStringLiteral("\r\n") + QString::fromUtf8("Caption, Action и можно Key"));
        return;
    }
    for (const QString& key : keys)
        ApplySetting(menu, name, key.toLower(), ini.ReadString(name, key));
    const auto read = [&](const char* key) { return ini.ReadString(name, QString::fromLatin1(key)); };
    // FirstCount and LastCount hold how many items each group added.
    menu->FirstCount = AddItems(menu, read("caption"), read("action"), read("key"));
    menu->LastCount = AddItems(menu, read("last_caption"), read("last_action"), read("last_key"));
}

void MenuBuilder::ApplySetting(TSkPopMenu* menu, const QString& name, const QString& key, const QString& value)
{
    // Caption, action and key, along with their last_ forms, fall through here untouched;
    // BuildMenu reads them separately.
    if (key == QLatin1String("glob_action")) {
        menu->GlobalAction = value;
    } else if (key == QLatin1String("menu_system")) {
        TSkForm* form = scene_.Form();
        // A true value makes this menu the skin's system menu, and false puts back the form's own
        // system menu.
        form->Skin()->SetSystemMenu(ParseBool(value, false) ? menu : form->SystemMenu());
    } else if (key == QLatin1String("length")) {
        menu->CaptionLength = StrToInt(value);
    } else if (key == QLatin1String("favorite")) {
        if (ParseBool(value, false))
            scene_.Memory().AddFavoriteMenu(name);
    } else if (key == QLatin1String("history_back")) {
        // All three history keys write the same target. If a section sets several of them, every
        // flag is kept but the last target read wins.
        menu->HistoryTarget = value;
        menu->HistoryBack = true;
    } else if (key == QLatin1String("history_prev")) {
        menu->HistoryTarget = value;
        menu->HistoryForward = true;
    } else if (key == QLatin1String("history_full")) {
        menu->HistoryTarget = value;
        menu->HistoryFull = true;
    }
}

// One item per caption; the action and shortcut lists are cut in step, and an item without an
// action runs the menu's global action.
int MenuBuilder::AddItems(TSkPopMenu* menu, QString captions, QString actions, QString keys)
{
    int count = 0;
    // The captions drive the loop. Extra actions or shortcuts are dropped, and missing ones come
    // back empty. For example, captions 'Open;Save' with actions 'open' give Open running 'open'
    // and Save running the global action.
    while (!captions.isEmpty()) {
        const QString caption = SplitHead(captions, QStringLiteral(";"));
        QString action = SplitHead(actions, QStringLiteral(";"));
        const QString shortcut = SplitHead(keys, QStringLiteral(";"));
        if (action.isEmpty())
            action = menu->GlobalAction;
        HookItem(scene_, menu->AddItem(caption, action, shortcut));
        if (!shortcut.isEmpty())
            scene_.Form()->AddHotKey(shortcut + u'*' + action);
        ++count;
    }
    return count;
}

bool MenuBuilder::BuildHistoryMenu(TSkPopMenu* menu)
{
    // A menu that lists no history is left as it is, and the caller gets false.
    if (!menu->IsHistoryMenu())
        return false;
    menu->ClearItems();
    // The target is searched for in two families and is expected in at most one, so error display
    // is off while a miss is likely.
    scene_.SetShowErrors(false);
    auto* html = qobject_cast<TSkHtml*>(scene_.FindInFamily(menu->HistoryTarget, Family::Html));
    auto* tree = qobject_cast<TSkTree*>(scene_.FindInFamily(menu->HistoryTarget, Family::Tree));
    scene_.SetShowErrors(true);
    // If both lookups match, the HTML view wins. If neither matches, the menu stays empty but true
    // is still returned.
    if (html)
        ListHtmlHistory(menu, html);
    else if (tree)
        ListTreeHistory(menu, tree);
    return true;
}

void MenuBuilder::Add(TSkPopMenu* menu, const QString& caption, const QString& action)
{
    HookItem(scene_, menu->AddItem(caption, action, QString()));
}

// Older pages for the back flag, newer ones for the forward flag; each item steps the view there
// and then runs the global action with the page's file.
void MenuBuilder::ListHtmlHistory(TSkPopMenu* menu, TSkHtml* html)
{
    const HtmlHistory& history = html->Viewer()->History();
    const int h = history.Index();
    const auto item = [&](int n) {
        const HtmlHistory::Entry& entry = history.At(n);
        Add(menu, entry.title,
            QStringLiteral("html_go_history*") + menu->HistoryTarget + u'*' + QString::number(n) + QStringLiteral("//")
                + FillTemplate(menu->GlobalAction, entry.file, true));
    };
    // For example, with 5 pages and h = 1, back lists 2, 3 and 4, and forward lists 0. Each item's
    // action is 'html_go_history*target*n//' followed by the filled global action.
    if (menu->HistoryBack) {
        for (int n = h + 1; n < history.Count(); ++n)
            item(n);
    }
    if (menu->HistoryForward) {
        for (int n = 0; n < h && n < history.Count(); ++n)
            item(n);
    }
}

void MenuBuilder::ListTreeHistory(TSkPopMenu* menu, TSkTree* tree)
{
    const int p = tree->HistoryPosition();
    // With an empty history, last is -1 and every loop below is skipped.
    const int last = tree->HistoryCount() - 1;
    const auto item = [&](int n, bool markCurrent) {
        const QString entry = tree->HistoryEntry(n);
        // Empty entries get no item, so menu positions need not match history numbers; each action
        // still carries its own n.
        if (entry.isEmpty())
            return;
        auto* added = menu->AddItem(tree->HistoryCaption(n),
                                    QStringLiteral("tree_go_history*") + menu->HistoryTarget + u'*' + QString::number(n),
                                    QString());
        HookItem(scene_, added);
        // Only the full listing ticks the entry equal to the tree's current action.
        if (markCurrent && tree->CurrentAction() == entry) {
            added->setCheckable(true);
            added->setChecked(true);
        }
    };
    if (menu->HistoryBack) {
        for (int n = p + 1; n <= last; ++n)
            item(n, false);
    }
    if (menu->HistoryForward) {
        for (int n = 0; n < p && n <= last; ++n)
            item(n, false);
    }
    // If full is set together with back or forward, those entries appear twice.
    if (menu->HistoryFull) {
        for (int n = 0; n <= last; ++n)
            item(n, true);
    }
}

}  // namespace player
