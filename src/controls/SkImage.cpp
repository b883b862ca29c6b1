/*
 * Loads a picture by name, scales it to the parent's width within MinScale and MaxScale, then
 * shrinks it to the parent's height, resizes the control to that size and paints it. Every resize
 * or move recentres the control and, when the size would change, reloads the picture by name and
 * fits it again; fitting_ keeps the resize made by the fitting itself from starting another
 * reload. Scaling can be suspended and later restored to its saved setting. Printing, the
 * wallpaper and saving reload the picture by name instead of using the scaled copy shown.
 */
#include "SkImage.h"

#include "BitmapLoader.h"
#include "ControlGeometry.h"
#include "FileIO.h"
#include "HtmlPrinting.h"
#include "HtmlViewer.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "SkHtml.h"
#include "StretchPicture.h"
#include "Ui.h"
#include "Wallpaper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <cmath>

namespace player {

TSkImage::TSkImage(QWidget* parent) : QWidget(parent) {}

QSizeF TSkImage::FittedSize(QSizeF picture) const
{
    const QWidget* parent = parentWidget();
    // Empty, meaning no scaling, when scaling is off, when there is no parent or when the parent
    // has no width or height.
    if (!scale_ || !parent || parent->width() == 0 || parent->height() == 0)
        return {};
    if (picture.width() == 0 && picture.height() == 0)
        return {};
    // Example: parent 400x300, picture 800x800: k = 0.5 gives 400x400, taller than 300, so it is
    // multiplied by 0.75 to 300x300. With MinScale 0.6 an 800x400 picture gives 480x240, wider
    // than the parent but kept.
    double k = parent->width() / picture.width();
    if (MinScale != 0 && k < MinScale)
        k = MinScale;
    if (MaxScale != 0 && k > MaxScale)
        k = MaxScale;
    QSizeF fitted = picture * k;
    // The height fit comes last, so it may take the picture below the smallest scale.
    if (parent->height() < fitted.height())
        fitted *= parent->height() / fitted.height();
    return fitted;
}

bool TSkImage::FitPicture(QImage& bitmap)
{
    if (bitmap.isNull())
        return false;
    const QSizeF fitted = FittedSize(bitmap.size());
    if (fitted.isEmpty())
        return false;
    // Rounded up, so the control never ends up a pixel short of the fitted size.
    const QSize size(int(std::ceil(fitted.width())), int(std::ceil(fitted.height())));
    {
        // While resize runs, fitting_ is true so that resizeEvent's ImageResize does not reload
        // the picture; the rollback restores it on leaving the block.
        const QScopedValueRollback<bool> fitting(fitting_, true);
        resize(size);
    }
    // The control has been resized even in this case; only the bitmap is left as it is.
    if (size == bitmap.size())
        return false;
    QImage fittedBitmap(size, bitmap.format());
    // Stretched with linear filtering into a new image of the same format, which then replaces the
    // caller's bitmap.
    StretchPicture(bitmap, fittedBitmap, StretchFilter::Linear);
    bitmap = fittedBitmap;
    return true;
}

bool TSkImage::NeedsRefit() const
{
    // No refit while hidden, with scaling off or before any picture size is known.
    if (isHidden() || !scale_ || unscaledSize_.width() == 0 || unscaledSize_.height() == 0)
        return false;
    const QSizeF fitted = FittedSize(unscaledSize_);
    if (fitted.isEmpty())
        return false;
    // Uses the same rounding up as FitPicture, so a picture fitted once does not count as needing
    // another fit.
    return int(std::ceil(fitted.width())) != picture_.width() || int(std::ceil(fitted.height())) != picture_.height();
}

void TSkImage::LoadPicture(const QString& name)
{
    // The same name returns early, so showing it again costs no reload.
    if (name.isEmpty() || name == pictureName_)
        return;
    QImage bitmap = LoadBitmap(name);
    // The name and size are set only after LoadBitmap returns, so a load that throws leaves the
    // previous picture's name and size.
    unscaledSize_ = bitmap.size();
    pictureName_ = name;
    // With scaling off FitPicture does nothing, and the bitmap is shown at its own size with the
    // control unresized.
    FitPicture(bitmap);  // gives the control the fitted size
    Show(bitmap);
    RelayoutClientParent();
}

// A parent that fills its own parent lays out again, so that its docked controls make room for
// the new picture.
void TSkImage::RelayoutClientParent()
{
    QWidget* parent = parentWidget();
    if (parent && parent->parentWidget() && ControlGeometry::Of(parent)->GetAlign() == Align::Client)
        ControlGeometry::Of(parent->parentWidget())->Realign();
}

void TSkImage::SetScale(bool on)
{
    scale_ = on;
    if (!on)
        return;
    // Only turning scaling on refits, working from a copy of the picture shown; turning it off
    // keeps the picture as it is.
    QImage copy = picture_;
    if (FitPicture(copy))
        Show(copy);
}

void TSkImage::SuspendScale()
{
    savedScale_ = scale_;
    SetScale(false);
    scaleSuspended_ = true;
}

void TSkImage::ResumeScale()
{
    // Without a matching SuspendScale this does nothing.
    if (!scaleSuspended_)
        return;
    SetScale(savedScale_);
    scaleSuspended_ = false;
}

void TSkImage::ImageResize()
{
    // Centred with integer halves of the spare width and height, which are negative when the
    // control is larger than its parent.
    if (QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    // While a picture is being fitted the picture shown is not yet the new one.
    if (fitting_ || pictureName_.isEmpty() || !NeedsRefit())
        return;
    // The reloaded picture is shown even when it needs no scaling: the one shown is a scaled copy
    // of another size.
    QImage bitmap = LoadBitmap(pictureName_);
    FitPicture(bitmap);
    Show(bitmap);
}

void TSkImage::Show(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TSkImage::PrintPicture()
{
    TSkHtml view(parentWidget());
    view.hide();
    // The program's own file serves as the base, so the picture name is resolved against the
    // program folder; the hidden view is destroyed when the preview returns.
    view.ShowPicture(QCoreApplication::applicationFilePath(), pictureName_);
    PreviewHtmlDocument(parentWidget(), *view.Viewer());
}

void TSkImage::SetAsWallpaper()
{
    const QImage picture = LoadBitmap(pictureName_);
    // Encoded as BMP in memory and written under the WindowsFolder() path before it is made the
    // wallpaper.
    const QString path = WindowsFolder() + QStringLiteral("wallp.bmp");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    WriteWholeFile(path, bytes);
    SetWallpaper(path, false);
}

void TSkImage::SavePictureAs()
{
    QString file = Ui::Instance().SaveFile(QStringLiteral("*.jpg"), QString());
    if (file.isEmpty())
        return;
    // A name without an extension gets ".jpg"; the picture is written as JPEG at quality 90.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".jpg");
    const QImage picture = LoadBitmap(pictureName_);
    WriteWholeFile(file, *BitmapToJpeg(&picture, 90));
}

QStringList TSkImage::StateFields() const
{
    return {pictureName_, QStringLiteral("%1x%2").arg(picture_.width()).arg(picture_.height())};
}

void TSkImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // With Center on, the offset is half of the spare space on each side; otherwise the picture
    // starts at the top left.
    const QPoint corner = Center ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2) : QPoint();
    painter.drawImage(corner, picture_);
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left-button release inside the control counts as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void TSkImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ImageResize();
}

void TSkImage::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    ImageResize();
}

}  // namespace player
