#include "MovieWriter.h"

#include "BitWriter.h"
#include "Bitmap.h"
#include "EmbeddedFont.h"
#include "MorphShape.h"
#include "StaticText.h"
#include "VectorShape.h"
#include "EditText.h"
#include "RectangleShape.h"
#include "TagEncoding.h"

#include <cmath>
#include <zlib.h>

namespace swfwriter {

namespace {

constexpr int kHeaderSize = 8;

QByteArray deflated(const QByteArray& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray packed(static_cast<qsizetype>(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
             static_cast<uLong>(bytes.size()));
    packed.truncate(static_cast<qsizetype>(size));
    return packed;
}

} // namespace

MovieWriter::MovieWriter(int width, int height, double frameRate, int version)
    : m_stage(width, height), m_frameRate(frameRate), m_version(version)
{
}

void MovieWriter::setBackground(const QColor& color)
{
    m_background = tag(swf::TagCode::SetBackgroundColor, rgb(color));
}

int MovieWriter::define(const RectangleShape& shape)
{
    return addDefinition(swf::TagCode::DefineShape, shape.body(m_nextId));
}

int MovieWriter::define(const EditText& field)
{
    return addDefinition(swf::TagCode::DefineEditText, field.body(m_nextId));
}

int MovieWriter::define(const Timeline& sprite)
{
    return addDefinition(swf::TagCode::DefineSprite, u16(m_nextId) + u16(sprite.frameCount()) + sprite.tags());
}

int MovieWriter::define(const VectorShape& shape)
{
    return addDefinition(swf::TagCode::DefineShape3, shape.body(m_nextId));
}

int MovieWriter::define(const MorphShape& shape)
{
    return addDefinition(swf::TagCode::DefineMorphShape, shape.body(m_nextId));
}

int MovieWriter::define(const Bitmap& bitmap)
{
    return addDefinition(bitmap.encoding == Bitmap::Encoding::Jpeg ? swf::TagCode::DefineBitsJpeg2
                                                                   : swf::TagCode::DefineBitsLossless2,
                         bitmap.body(m_nextId));
}

int MovieWriter::define(const EmbeddedFont& font)
{
    return addDefinition(swf::TagCode::DefineFont3, font.body(m_nextId));
}

int MovieWriter::define(const StaticText& text, const EmbeddedFont& font)
{
    return addDefinition(swf::TagCode::DefineText2, text.body(m_nextId, font));
}

void MovieWriter::setScalingGrid(int sprite, const QRect& grid)
{
    BitWriter rect;
    rect.rect(grid);
    m_definitions += tag(swf::TagCode::DefineScalingGrid, u16(sprite) + rect.bytes());
}

int MovieWriter::addDefinition(swf::TagCode code, const QByteArray& body)
{
    m_definitions += tag(code, body);
    return m_nextId++;
}

QByteArray MovieWriter::tags() const
{
    return m_background + m_definitions + m_timeline.tags();
}

QByteArray MovieWriter::bytes(Compression compression) const
{
    BitWriter stage;
    stage.rect(QRect(QPoint(0, 0), m_stage));
    const int rate = static_cast<int>(std::lround(m_frameRate * 256));   // 8.8 fixed point
    const QByteArray body = stage.bytes() + u16(rate) + u16(m_timeline.frameCount()) + tags();
    const quint32 length = static_cast<quint32>(kHeaderSize + body.size());
    const bool zlib = compression == Compression::Zlib;
    return QByteArray(zlib ? "CWS" : "FWS") + char(m_version) + u32(length) + (zlib ? deflated(body) : body);
}

} // namespace swfwriter
