#pragma once

#include "swf/Codes.h"

#include <QByteArray>
#include <QColor>
#include <QString>

// The byte forms every part of a movie shares: little-endian numbers, zero-terminated strings,
// colours and tag records. Text is UTF-8, as movies of version 6 and later store it.
namespace swfwriter {

// Pixels to twips, the unit of every position and size in a movie.
constexpr int kTwipsPerPixel = 20;

QByteArray u16(int value);
QByteArray u32(quint32 value);
QByteArray cString(const QString& text);
QByteArray rgb(const QColor& color);
QByteArray rgba(const QColor& color);
// A tag record: short header for bodies under 63 bytes, long header otherwise.
QByteArray tag(swf::TagCode code, const QByteArray& body);

} // namespace swfwriter
