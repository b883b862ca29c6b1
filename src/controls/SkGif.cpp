/*
 * Plays an animated GIF from resource bytes held in an in-memory buffer.
 */
#include "SkGif.h"

#include "AppError.h"
#include "ResourceLoader.h"

#include <QImageReader>

namespace player {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent)
{
    movie_.setCacheMode(QMovie::CacheAll);
}

void TSkGif::LoadGif(const QString& name)
{
    if (name.isEmpty() || name == currentName_)
        return;
    QByteArray bytes = GetData(name);
    QBuffer probe(&bytes);
    // The data is checked before the running movie is touched, so an unreadable picture leaves the
    // old one playing.
    if (!QImageReader(&probe).canRead())
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("GIF image is not valid"));
    movie_.stop();
    // QBuffer ignores setData while it is open, so it is closed first.
    data_.close();
    data_.setData(bytes);
    data_.open(QIODevice::ReadOnly);
    movie_.setDevice(&data_);
    currentName_ = name;
    setMovie(&movie_);
    movie_.start();
}

}  // namespace player
