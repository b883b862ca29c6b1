/*
 * Turns the bitmap tag bodies of a movie into premultiplied ARGB QImages. JPEG tags go through
 * libjpeg, or through Qt's decoders when the data starts with a PNG or GIF signature, and may then
 * get a zlib-compressed alpha plane applied. Lossless tags are inflated and unpacked pixel by
 * pixel from palette, 15-bit or 32-bit data. Every failure, whether a bad size, cut-short data or
 * a libjpeg error, ends in a SwfError thrown by damaged.
 */
#include "BitmapDecoder.h"

#include "ByteReader.h"
#include "Decompress.h"
#include "SwfError.h"

#include <csetjmp>
#include <cstdio>   // jpeglib.h uses FILE without including it

#include <jpeglib.h>

namespace swf {

namespace {

[[noreturn]] void damaged(const QString& what)
{
    throw SwfError(QStringLiteral("Damaged SWF bitmap: %1").arg(what));
}

// Works in 64 bits so that the width times height product cannot overflow; 8192 x 8192 is allowed,
// but 8193 x 1 is not.
void checkSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        damaged(QStringLiteral("empty"));
    if (width > kMaxBitmapSide || height > kMaxBitmapSide || width * height > kMaxBitmapPixels)
        damaged(QStringLiteral("%1 x %2 pixels is too large").arg(width).arg(height));
}

// Files before version 8 may hold an end-of-image and start-of-image pair between the tables and
// the image, or before the image; without them the parts form one stream.
QByteArray joinedJpeg(const QByteArray& data)
{
    QByteArray joined = data;
    joined.replace(QByteArrayLiteral("\xff\xd9\xff\xd8"), QByteArray());
    return joined;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    // libjpeg's error_exit must not return, so control jumps back to the setjmp in runJpeg.
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void ignoreWarning(j_common_ptr) {}

// Reads the header, checks the size and decodes the rows; false when libjpeg reports an error.
// Nothing here may need destroying, since errors leave by longjmp.
bool runJpeg(jpeg_decompress_struct& info, JpegErrors& errors, const QByteArray& data, QImage& image, bool& tooLarge)
{
    // A longjmp from libjpeg lands here with a nonzero value and reports failure; any object with
    // a destructor made after this point would be skipped.
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // CMYK and YCCK data are refused together with oversized images, because they cannot be turned
    // into the BGRX output below.
    if (info.image_width > kMaxBitmapSide || info.image_height > kMaxBitmapSide
        || qint64(info.image_width) * info.image_height > kMaxBitmapPixels || info.jpeg_color_space == JCS_CMYK
        || info.jpeg_color_space == JCS_YCCK) {
        tooLarge = true;
        return false;
    }
    // This libjpeg-turbo colour space writes blue, green, red and a padding byte for each pixel,
    // matching the layout of a Format_RGB32 row in memory on little-endian machines.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        // Decodes one row at a time, straight into the image's scan line.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

QImage decodeJpeg(const QByteArray& data)
{
    JpegErrors errors;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    // Errors jump out instead of ending the process, and warnings are silenced, so damaged data
    // can only fail the decode.
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = ignoreWarning;
    jpeg_create_decompress(&info);
    QImage image;
    bool tooLarge = false;
    const bool decoded = runJpeg(info, errors, data, image, tooLarge);
    // Runs whether or not decoding succeeded, because runJpeg returns instead of throwing; the
    // throws come only after cleanup.
    jpeg_destroy_decompress(&info);
    if (tooLarge)
        damaged(QStringLiteral("JPEG too large or in CMYK"));
    if (!decoded)
        damaged(QStringLiteral("JPEG data"));
    return image;
}

// Version 8 movies may hold PNG or GIF data where a JPEG is expected.
QImage decodeEmbeddedImage(const QByteArray& data)
{
    if (data.startsWith("\x89PNG") || data.startsWith("GIF8")) {
        QImage image = QImage::fromData(data);
        if (image.isNull())
            damaged(QStringLiteral("PNG or GIF data"));
        checkSize(image.width(), image.height());
        // PNG and GIF results come back premultiplied, not RGB32, so decodeJpegTag applies no
        // separate alpha plane to them.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return decodeJpeg(joinedJpeg(data));
}

void applyAlpha(QImage& image, const QByteArray& compressedAlpha)
{
    const qsizetype pixels = qsizetype(image.width()) * image.height();
    // The alpha plane holds one byte per pixel in row order.
    const QByteArray alpha = inflateZlib(compressedAlpha, pixels);
    // The alpha is written as a plain, non-premultiplied value; decodeBitmap premultiplies
    // afterwards.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (alpha.size() < pixels)
        return;   // no usable alpha plane: the picture stays opaque
    const auto* a = reinterpret_cast<const uchar*>(alpha.constData());
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, ++a)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), *a);
    }
}

QImage decodeJpegTag(TagCode code, const QByteArray& body, const QByteArray& tables)
{
    ByteReader in(body);
    // Skips the character id that starts every body.
    in.u16();
    if (code == TagCode::DefineBits)
        return decodeJpeg(joinedJpeg(tables + body.mid(2)));
    if (code == TagCode::DefineBitsJpeg2)
        return decodeEmbeddedImage(body.mid(2));
    const quint32 imageSize = in.u32();
    if (code == TagCode::DefineBitsJpeg4)
        in.u16();   // deblocking strength
    const qsizetype start = in.position();
    // Checks that the declared JPEG length fits the rest of the body; whatever follows it is the
    // compressed alpha plane.
    if (imageSize > quint32(body.size() - start))
        damaged(QStringLiteral("JPEG size passes the end"));
    QImage image = decodeEmbeddedImage(body.mid(start, imageSize));
    if (image.format() == QImage::Format_RGB32)
        applyAlpha(image, body.mid(start + imageSize));
    return image;
}

// The values are the format byte stored in the lossless tag.
enum LosslessFormat { Palette8 = 3, Rgb15 = 4, Rgb32 = 5 };

// Row length in bytes of the stored pixels, padded to whole 32-bit words.
qsizetype paddedRow(int width, int bytesPerPixel)
{
    // Example: a width of 3 at 2 bytes a pixel is 6 bytes, padded to 8.
    return (qsizetype(width) * bytesPerPixel + 3) & ~qsizetype(3);
}

QRgb premultipliedPixel(int r, int g, int b, int a, bool alpha)
{
    if (!alpha)
        return qRgb(r, g, b);
    // Stored premultiplied; a damaged file may hold colours above their alpha.
    return qRgba(std::min(r, a), std::min(g, a), std::min(b, a), a);
}

QImage decodeLossless(TagCode code, const QByteArray& body)
{
    const bool alpha = code == TagCode::DefineBitsLossless2;
    ByteReader in(body);
    in.u16();
    const int format = in.u8();
    const int width = in.u16();
    const int height = in.u16();
    checkSize(width, height);
    // The stored count is one less than the number of entries, so it ranges from 1 to 256.
    const int paletteSize = format == Palette8 ? in.u8() + 1 : 0;
    const int bytesPerPixel = format == Palette8 ? 1 : format == Rgb15 ? 2 : 4;
    if (format != Palette8 && format != Rgb15 && format != Rgb32)
        damaged(QStringLiteral("unknown lossless format %1").arg(format));
    const int paletteEntry = alpha ? 4 : 3;
    // The needed size covers the palette plus every padded row; inflated data that comes out
    // shorter is treated as damaged.
    const qsizetype needed = qsizetype(paletteSize) * paletteEntry + paddedRow(width, bytesPerPixel) * height;
    const QByteArray data = inflateZlib(body.mid(in.position()), needed);
    if (data.size() < needed)
        damaged(QStringLiteral("lossless data cut short"));
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    // The table always has 256 entries, so any index byte is in range; an index past the stored
    // entries reads as transparent black.
    std::vector<QRgb> palette(256, 0);
    for (int i = 0; i < paletteSize; ++i, bytes += paletteEntry)
        palette[std::size_t(i)] = premultipliedPixel(bytes[0], bytes[1], bytes[2], alpha ? bytes[3] : 255, alpha);
    QImage image(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y, bytes += paddedRow(width, bytesPerPixel)) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar* p = bytes + qsizetype(x) * bytesPerPixel;
            if (format == Palette8) {
                row[x] = palette[p[0]];
            } else if (format == Rgb15) {
                // Big-endian 16 bits with 5 bits per colour, scaled so that 31 gives 255 and 16
                // gives 131.
                const int v = (p[0] << 8) | p[1];
                row[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                // 32-bit pixels are stored alpha first; without the alpha flag that byte is
                // ignored and the pixel is opaque.
                row[x] = premultipliedPixel(p[1], p[2], p[3], p[0], alpha);
            }
        }
    }
    return image;
}

} // namespace

QImage decodeBitmap(TagCode code, const QByteArray& body, const QByteArray& jpegTables)
{
    QImage image = code == TagCode::DefineBitsLossless || code == TagCode::DefineBitsLossless2
                       ? decodeLossless(code, body)
                       : decodeJpegTag(code, body, jpegTables);
    // Every path ends in this format, as the callers expect.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace swf
