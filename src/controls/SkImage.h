#pragma once

#include "ActionBearing.h"
#include "DumpedState.h"

#include <QImage>
#include <QWidget>

namespace player {

// A picture fetched by name (a loose file or an archive member) that can fit itself to its
// parent between a smallest and a largest scale, keeps itself centred in the parent, sends its
// action when clicked, and can be saved as JPEG, made the desktop picture or printed.
class TSkImage : public QWidget, public ActionBearing, public DumpedState {
    Q_OBJECT
public:
    explicit TSkImage(QWidget* parent = nullptr);

    // The smallest and largest scale factors; 0 is no limit.
    double MinScale = 0;
    double MaxScale = 0;
    // True: the picture is drawn in the middle of the control, else at its top left.
    bool Center = false;

    // Shows the named picture (".bmp" names as bitmaps, others as JPEG), fitted when scaling is
    // on. An empty name or the name shown does nothing; a missing picture raises AppError and
    // keeps what was shown.
    void LoadPicture(const QString& name);
    void SetScale(bool on);
    bool Scale() const { return scale_; }
    // Keeps the picture at its size (while the window closes or changes state) until resumed.
    void SuspendScale();
    void ResumeScale();
    // Scales the bitmap to fit the parent and gives the control the fitted size; true when the
    // bitmap was replaced.
    bool FitPicture(QImage& bitmap);
    // True when fitting would give the picture shown another size.
    bool NeedsRefit() const;
    // Centres the control in its parent and fits the picture again when needed; runs after
    // every move and resize.
    void ImageResize();

    void PrintPicture();
    void SetAsWallpaper();
    void SavePictureAs();

    const QString& PictureName() const { return pictureName_; }
    const QImage& Picture() const { return picture_; }
    // The picture's name and its shown size "WxH".
    QStringList StateFields() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The fitted size of a picture of that size, or an empty size when scaling does not apply.
    QSizeF FittedSize(QSizeF picture) const;
    void Show(const QImage& picture);
    void RelayoutClientParent();

    bool scaleSuspended_ = false;
    bool savedScale_ = false;
    bool scale_ = false;
    QString pictureName_;
    QSize unscaledSize_;
    QImage picture_;
    bool fitting_ = false;
};

}  // namespace player
