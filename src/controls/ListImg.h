#pragma once

#include "ActionBearing.h"
#include "ActionRequest.h"
#include "DumpedState.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

namespace player {

class TSkButton;
class TSkHtml;

// A picture gallery strip: a row of framed thumbnails that the strip writes as a page into the
// HTML view filling it. Choosing a thumbnail (or an arrow, or a bound previous/next button)
// selects an item, frames it in red and sends the strip's action with the item's name, the full
// path of its picture, as its last argument.
class TListImg : public QWidget, public ActionBearing, public DumpedState {
    Q_OBJECT
public:
    explicit TListImg(QWidget* parent = nullptr);

    // Reads the item file (lines "thumbnail=picture;hint") and shows the strip. Throws AppError
    // when the file does not exist.
    void LoadStrip(const QString& name);
    // The thumbnail and the picture a strip line "thumbnail=picture;hint" names, as full names.
    static std::pair<QString, QString> StripFiles(const QString& line);
    // Makes the loaded lines "picture=thumbnail" with full lower-case paths, and the hints.
    void PrepareItems();
    // Writes the strip's page and shows it.
    void Render();
    // The last item with that name, or -1.
    int IndexOfItem(const QString& name) const;
    void SelectName(const QString& name);
    void SelectIndex(int index);
    void UpdateNavButtons();
    void NavButtonClick(QObject* sender);
    // A link of the strip's page: "next", "prev" or an item's name.
    void StripLinkAction(const ActionRequest& action);
    // The pointer is over a link (empty: over none).
    void HoverLink(const QString& link);

    void SetStripColor(const QColor& color);
    void SetScrollBar(bool on);
    void SetNextButton(TSkButton* button);
    void SetPrevButton(TSkButton* button);

    TSkHtml* View() const { return view_; }
    const QStringList& Items() const { return itemList_; }
    // The page the strip last wrote.
    const QString& Page() const { return page_; }

    int TopMargin = 1;
    int LeftMargin = 0;
    int RightMargin = 0;
    bool Centered = false;
    QString CurrentName;
    int CurrentIndex = 0;
    QString NextArrow;
    QString PrevArrow;
    QString NextArrowEnd;
    QString PrevArrowEnd;
    // Receives the actions the strip sends; the scene binds it to its dispatcher.
    std::function<void(const ActionRequest&)> OnAction;

    // The selected item's name, its index and the number of items.
    QStringList StateFields() const override;

private:
    QString ItemName(int index) const;
    QString ItemLine(int index) const;
    QString Hint(const QString& name) const;
    void BindButton(QPointer<TSkButton>& slot, TSkButton* button);

    TSkHtml* view_;
    QStringList itemList_;  // "name=thumbnail"
    QStringList hintList_;  // "name=hint"
    QPointer<TSkButton> nextButton_;
    QPointer<TSkButton> prevButton_;
    bool selected_ = false;
    QString page_;
};

}  // namespace player
