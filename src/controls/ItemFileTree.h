#pragma once

#include <QColor>
#include <QMap>
#include <QTreeWidget>
#include <vector>

namespace player {

// A tree of a scene filled from an item file. Each line of the file makes one entry: its leading
// tabs and blanks give its level, the rest up to the first ";" is the caption and everything
// after it the entry's link. Entries with a link are kept in creation order for the lookups by
// link; the others are headings. The tree can hide its expand buttons, and takes the colours a
// scene gives it as its own style sheet, so they win over the window's theme.
class ItemFileTree : public QTreeWidget {
    Q_OBJECT
public:
    // Whether the link of a line loses the blanks and control characters at its ends.
    enum class LinkForm { Trimmed, AsWritten };

    // The parts of the tree a scene can colour.
    enum class ColorPart { Background, Text, SelectedBackground, SelectedText, HotBackground, ScrollBars };

    // An entry with a link; the link is kept beside the entry for quick lookups.
    struct LinkRecord {
        QString link;
        QTreeWidgetItem* item;
    };

    ItemFileTree(LinkForm linkForm, QWidget* parent);

    // The link of an entry; empty for a heading or no entry.
    static QString LinkOf(const QTreeWidgetItem* item);
    // The link an item-file line gives, without the blanks and control characters at its ends.
    static QString LinkOfLine(const QString& line);
    // The first entry, in creation order, whose link equals `link` ignoring the case of A to Z.
    QTreeWidgetItem* FindByLink(const QString& link) const;
    // The entries with a link, in creation order.
    const std::vector<LinkRecord>& Linked() const { return linked_; }

    // The entry on view just below or just above the current one; nullptr without either.
    QTreeWidgetItem* BelowCurrent() const;
    QTreeWidgetItem* AboveCurrent() const;

    bool ButtonsShown() const { return buttonsShown_; }
    void SetButtonsShown(bool shown);
    void SetColor(ColorPart part, const QColor& color);
    // A single-line border, or none.
    void SetBorder(bool on);

protected:
    // Replaces all entries by those of the course text file `file` (a loose file, else the
    // archive member). Throws AppError when it does not exist; the tree is then empty.
    void Fill(const QString& file);

    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void MakeEntry(const QString& line, std::vector<QTreeWidgetItem*>& path, QList<QTreeWidgetItem*>& topLevel);
    void UpdateStyleSheet();

    LinkForm linkForm_;
    std::vector<LinkRecord> linked_;
    bool buttonsShown_ = true;
    QMap<ColorPart, QColor> colors_;
};

}  // namespace player
