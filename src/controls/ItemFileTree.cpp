/*
 * Builds a one-column tree from item-file lines and keeps, beside it, a creation-ordered list of
 * each linked entry with its link. Fill clears both, reads the lines and hands each to MakeEntry
 * together with a shared path holding the newest entry of each level, then adds the top-level
 * entries in one call. A link is stored both in the item's data under kLinkRole, which LinkOf
 * reads, and in linked_, which FindByLink scans. The colours given with SetColor are rebuilt into
 * one style sheet on every change.
 */
#include "ItemFileTree.h"

#include "EntryFile.h"
#include "TextUtils.h"

#include <QHeaderView>
#include <algorithm>

namespace player {

namespace {

constexpr int kLinkRole = Qt::UserRole;

int IndentOf(const QString& line)
{
    int level = 0;
    // Each tab or blank counts as one level, so "\t\tA" and "  A" both sit at level 2.
    while (level < line.size() && (line.at(level) == u'\t' || line.at(level) == u' '))
        ++level;
    return level;
}

QString Declaration(const char* property, const QColor& color)
{
    return QStringLiteral("%1: %2; ").arg(QLatin1String(property), color.name());
}

}  // namespace

ItemFileTree::ItemFileTree(LinkForm linkForm, QWidget* parent) : QTreeWidget(parent), linkForm_(linkForm)
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setUniformRowHeights(true);
    // The chosen entry stays marked while another control has the focus.
    QPalette look = palette();
    look.setColor(QPalette::Inactive, QPalette::Highlight, look.color(QPalette::Active, QPalette::Highlight));
    look.setColor(QPalette::Inactive, QPalette::HighlightedText, look.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(look);
}

QString ItemFileTree::LinkOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kLinkRole).toString() : QString();
}

QTreeWidgetItem* ItemFileTree::FindByLink(const QString& link) const
{
    // A linear scan where the first match wins, so a link that is repeated finds its earliest
    // entry.
    for (const LinkRecord& record : linked_) {
        if (SameTextAZ(record.link, link))
            return record.item;
    }
    return nullptr;
}

void ItemFileTree::Fill(const QString& file)
{
    clear();
    // linked_ holds raw item pointers that clear() deletes, so it is emptied together with the
    // tree.
    linked_.clear();
    const QStringList lines = ReadEntryLines(file);
    // The newest entry of each level on the way down to the entry made last.
    std::vector<QTreeWidgetItem*> path;
    // Entries are put together away from the view, which then takes them in one step.
    QList<QTreeWidgetItem*> topLevel;
    for (const QString& line : lines)
        MakeEntry(line, path, topLevel);
    addTopLevelItems(topLevel);
}

QString ItemFileTree::LinkOfLine(const QString& line)
{
    // Unlike MakeEntry under LinkForm::AsWritten, this always trims the link.
    QString link = line.mid(IndentOf(line));
    SplitHead(link, QStringLiteral(";"));
    return TrimControls(link);
}

// A line indented deeper than one level below the entry before it still becomes that entry's
// child: authors who skip a level mean nesting, not a line to lose.
void ItemFileTree::MakeEntry(const QString& line, std::vector<QTreeWidgetItem*>& path,
                             QList<QTreeWidgetItem*>& topLevel)
{
    const int indent = IndentOf(line);
    QString link = line.mid(indent);
    const QString caption = SplitHead(link, QStringLiteral(";"));
    // Under AsWritten the link keeps blanks and control characters at its ends, so FindByLink must
    // be given it the same way.
    if (linkForm_ == LinkForm::Trimmed)
        link = TrimControls(link);

    // The level is clipped to the path's depth. With path [A], a line indented 3 gets level min(3,
    // 1) = 1 and becomes A's child, and the path becomes [A, B]. A following line indented 1 cuts
    // the path back to [A] and becomes B's sibling.
    const std::size_t level = std::min<std::size_t>(indent, path.size());
    path.resize(level);
    auto* item = new QTreeWidgetItem(QStringList{caption});
    // Top-level entries are gathered in the list for Fill; deeper ones hang straight under the
    // newest entry one level up.
    if (level == 0)
        topLevel.append(item);
    else
        path.back()->addChild(item);
    path.push_back(item);
    // A line without a link becomes a heading: it gets no role data and stays out of linked_.
    if (!link.isEmpty()) {
        item->setData(0, kLinkRole, link);
        linked_.push_back(LinkRecord{link, item});
    }
}

QTreeWidgetItem* ItemFileTree::BelowCurrent() const
{
    // itemAbove and itemBelow follow the order on view, so children of collapsed entries are
    // skipped.
    return currentItem() ? itemBelow(currentItem()) : nullptr;
}

QTreeWidgetItem* ItemFileTree::AboveCurrent() const
{
    return currentItem() ? itemAbove(currentItem()) : nullptr;
}

void ItemFileTree::SetButtonsShown(bool shown)
{
    buttonsShown_ = shown;
    // drawBranches reads the flag while painting, so the viewport is repainted for the change to
    // show.
    viewport()->update();
}

void ItemFileTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // When the base call is skipped the branch area stays unpainted, which hides the expand
    // buttons.
    if (buttonsShown_)
        QTreeWidget::drawBranches(painter, rect, index);
}

void ItemFileTree::SetColor(ColorPart part, const QColor& color)
{
    // insert replaces a colour set earlier for the same part.
    colors_.insert(part, color);
    UpdateStyleSheet();
}

void ItemFileTree::UpdateStyleSheet()
{
    // Writes one rule per selector with declarations only for the parts that are set, and no rule
    // when none is set, so unset parts keep the theme. With only Text set to red the sheet is
    // "QTreeView { color: #ff0000; }".
    const auto rule = [this](const char* selector, std::initializer_list<std::pair<ColorPart, const char*>> parts) {
        QString declarations;
        for (const auto& [part, property] : parts) {
            if (colors_.contains(part))
                declarations += Declaration(property, colors_.value(part));
        }
        return declarations.isEmpty() ? QString() : QStringLiteral("%1 { %2}\n").arg(QLatin1String(selector), declarations);
    };
    setStyleSheet(rule("QTreeView", {{ColorPart::Background, "background-color"}, {ColorPart::Text, "color"}})
                  + rule("QTreeView::item:selected",
                         {{ColorPart::SelectedBackground, "background-color"}, {ColorPart::SelectedText, "color"}})
                  + rule("QTreeView::item:hover:!selected", {{ColorPart::HotBackground, "background-color"}})
                  + rule("QScrollBar", {{ColorPart::ScrollBars, "background-color"}}));
}

void ItemFileTree::SetBorder(bool on)
{
    // The line width is set in both cases; without a frame it has no effect.
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

}  // namespace player
