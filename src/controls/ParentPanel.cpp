/*
 * Sizes a panel either in pixels or as a percentage of its parent's client area, and centres it on
 * request. Size texts go through SetSizeText, which either stores a share and applies it or sets
 * pixels through the control's geometry. ApplyPercent records the parent size it used, so that
 * RederivePercent can turn a user's resize back into shares.
 */
#include "ParentPanel.h"

#include "Centring.h"
#include "ControlGeometry.h"
#include "NumberText.h"

#include <optional>

namespace player {

namespace {

QSize ClientSize(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    // A panel with no parent gets an invalid QSize here.
    return parent ? parent->contentsRect().size() : QSize();
}

}  // namespace

TParentPanel::TParentPanel(QWidget* parent) : QWidget(parent)
{
    resize(100, 50);
}

void TParentPanel::SetWidthText(const QString& text)
{
    SetSizeText(text, widthPercent_, &ControlGeometry::SetWidth);
}

void TParentPanel::SetHeightText(const QString& text)
{
    SetSizeText(text, heightPercent_, &ControlGeometry::SetHeight);
}

std::optional<int> TParentPanel::Percent(const QString& text)
{
    const qsizetype mark = text.indexOf(u'%');
    if (mark < 0)
        return std::nullopt;
    return StrToInt(text.left(mark));
}

void TParentPanel::ReadSizeText(const QString& text)
{
    // The result is dropped; the call is made only so that a bad number throws.
    if (!Percent(text))
        StrToInt(text);
}

void TParentPanel::SetSizeText(const QString& text, int& percent, void (ControlGeometry::*setSize)(int))
{
    if (const std::optional<int> share = Percent(text)) {
        // A share replaces the stored one and is applied at once. A plain number sets the pixel
        // size and leaves the stored share as it was.
        percent = *share;
        ApplyPercent();
    } else {
        (ControlGeometry::Of(this)->*setSize)(StrToInt(text));
    }
}

void TParentPanel::ApplyPercent()
{
    const QSize client = ClientSize(this);
    ControlGeometry* geometry = ControlGeometry::Of(this);
    // The client size is divided by 100 first, the remainder dropped: 50 % of 799 is 350.
    if (widthPercent_ != 0 && client.width() != 0)
        geometry->SetWidth(client.width() / 100 * widthPercent_);
    if (heightPercent_ != 0 && client.height() != 0)
        geometry->SetHeight(client.height() / 100 * heightPercent_);
    // This is kept so that RederivePercent measures against this size, not the parent's later one.
    appliedParent_ = client;
}

void TParentPanel::RederivePercent()
{
    // Example: a width of 400 in a parent that was 799 wide when the shares were applied gives 400
    // / (799 / 100) = 400 / 7 = 57.
    const QSize parent = appliedParent_.isValid() ? appliedParent_ : ClientSize(this);
    // A parent under 100 pixels gives no hundredth to measure by: the share stays.
    if (widthPercent_ != 0 && parent.width() >= 100)
        widthPercent_ = width() / (parent.width() / 100);
    if (heightPercent_ != 0 && parent.height() >= 100)
        heightPercent_ = height() / (parent.height() / 100);
}

void TParentPanel::SetCenterH(bool on)
{
    centerH_ = on;
    if (on)
        Recenter();
}

void TParentPanel::SetCenterV(bool on)
{
    centerV_ = on;
    if (on)
        Recenter();
}

void TParentPanel::Recenter()
{
    CentreInParent(this, centerH_, centerV_);
}

void TParentPanel::SetColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

}  // namespace player
