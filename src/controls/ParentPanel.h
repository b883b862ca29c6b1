#pragma once

#include "ActionBearing.h"

#include <QSize>
#include <QWidget>
#include <optional>

namespace player {

class ControlGeometry;

// A plain container of a scene (no skin, no border) whose width and height may be shares of its
// parent's client size, and which can stay centred in its parent. The scene resizes and centres
// its parent panels after every change of the window's size.
class TParentPanel : public QWidget, public ActionBearing {
    Q_OBJECT
public:
    explicit TParentPanel(QWidget* parent = nullptr);

    // "50%" makes the width half the parent's client width; a plain number is the width itself.
    void SetWidthText(const QString& text);
    void SetHeightText(const QString& text);
    // Converts a size text as the setters do, without a panel; throws AppError as they do.
    static void ReadSizeText(const QString& text);
    // Width := (client width div 100) × WidthPercent, likewise the height; a share of 0, or a
    // parent with no client width (height), leaves that side alone.
    void ApplyPercent();
    // After the user changed the panel's size (a splitter), its shares become what it now takes
    // of its parent as it was when the shares were last applied.
    void RederivePercent();

    bool CenterH() const { return centerH_; }
    bool CenterV() const { return centerV_; }
    void SetCenterH(bool on);
    void SetCenterV(bool on);
    void Recenter();

    int WidthPercent() const { return widthPercent_; }
    int HeightPercent() const { return heightPercent_; }

    void SetColor(const QColor& color);

private:
    // The share the text gives ("40%": 40), or nothing for a plain number.
    static std::optional<int> Percent(const QString& text);
    void SetSizeText(const QString& text, int& percent, void (ControlGeometry::*setSize)(int));

    bool centerH_ = false;
    bool centerV_ = false;
    int widthPercent_ = 0;
    int heightPercent_ = 0;
    QSize appliedParent_;  // the parent's client size when the shares were last applied
};

}  // namespace player
