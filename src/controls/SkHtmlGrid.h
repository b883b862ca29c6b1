#pragma once

#include "DumpedState.h"
#include "HtmlTableModel.h"
#include "SkHtml.h"

namespace player {

// An HTML view showing the table of its model. With automatic refresh on, every change of the
// table redraws the view at once; the scene turns it off while it applies an object's keys.
class TskHtmlGrid : public TSkHtml {
    Q_OBJECT
public:
    explicit TskHtmlGrid(QWidget* parent = nullptr);

    HtmlTableModel& Table() { return table_; }
    const HtmlTableModel& Table() const { return table_; }
    // True: the table is shown in the middle of the view.
    bool Centred = false;

    void SetAutoRefresh(bool on);
    bool AutoRefresh() const { return autoRefresh_; }
    // Reads the table from a text resource's bytes and shows it.
    void LoadGrid(const QByteArray& bytes);
    void ShowTable();

    // "COLSxROWS" of the table.
    QStringList StateFields() const override;

private:
    HtmlTableModel table_;
    bool autoRefresh_ = true;
};

}  // namespace player
