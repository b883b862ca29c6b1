/*
 * Compresses and decompresses JPEG in memory through libjpeg, turning its errors into AppError.
 * Each libjpeg object sits in a Compression or Decompression holder. The holder's error manager
 * longjmps back into Guarded, which throws, and the holder's destructor then releases the libjpeg
 * object. Encoding goes through ByteArrayDestination callbacks that move a 16384-byte buffer into
 * a QByteArray. Decoding reads the header and checks the pixel count before allocating the QImage.
 * It then reads rows straight into the image and converts CMYK at the end.
 */
#include "JpegCodec.h"

#include "AppError.h"

#include <array>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including it

#include <jpeglib.h>
#include <jerror.h>

namespace player {

namespace {

struct ErrorHandler {
    // manager must stay the first member, so JumpOnError can cast the info->err pointer back to
    // the whole ErrorHandler.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's default error handler ends the process; this one returns to Guarded instead.
[[noreturn]] void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorHandler*>(info->err)->jump, 1);
}

// Warnings (a file cut short, stray bytes) are no errors: the picture decodes as far as it can.
void IgnoreMessage(j_common_ptr) {}

jpeg_error_mgr* InstallErrorHandler(ErrorHandler& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnError;
    errors.manager.output_message = IgnoreMessage;
    return &errors.manager;
}

[[noreturn]] void ThrowJpegError(int code)
{
    throw AppError(AppError::Kind::DamagedData, QStringLiteral("JPEG error #%1").arg(code));
}

// Runs libjpeg calls so that their errors become AppError. An error leaves `step` by longjmp,
// so `step` must not create objects that need destroying.
template <typename Step>
void Guarded(ErrorHandler& errors, const Step& step)
{
    // setjmp returns 0 when first called and 1 when JumpOnError jumps back. The throw happens here
    // after the jump, so the C++ exception never unwinds through libjpeg's frames.
    if (setjmp(errors.jump) != 0)
        ThrowJpegError(errors.manager.msg_code);
    step();
}

struct Decompression {
    ErrorHandler errors;
    jpeg_decompress_struct info{};
    // err must be set before jpeg_create_*, since creating the object keeps the err pointer and
    // resets the other fields.
    Decompression() { info.err = InstallErrorHandler(errors); }
    ~Decompression() { jpeg_destroy_decompress(&info); }
};

struct Compression {
    ErrorHandler errors;
    jpeg_compress_struct info{};
    Compression() { info.err = InstallErrorHandler(errors); }
    ~Compression() { jpeg_destroy_compress(&info); }
};

// A libjpeg destination that appends the compressed bytes to a QByteArray.
struct ByteArrayDestination {
    // manager must stay first, so DestinationOf can cast info->dest back to the whole struct.
    jpeg_destination_mgr manager;
    QByteArray* out;
    std::array<JOCTET, 16384> buffer;
};

ByteArrayDestination& DestinationOf(j_compress_ptr info)
{
    return *reinterpret_cast<ByteArrayDestination*>(info->dest);
}

void StartBuffer(j_compress_ptr info)
{
    ByteArrayDestination& destination = DestinationOf(info);
    destination.manager.next_output_byte = destination.buffer.data();
    destination.manager.free_in_buffer = destination.buffer.size();
}

boolean FlushBuffer(j_compress_ptr info)
{
    ByteArrayDestination& destination = DestinationOf(info);
    destination.out->append(reinterpret_cast<const char*>(destination.buffer.data()),
                            qsizetype(destination.buffer.size()));
    StartBuffer(info);
    return TRUE;
}

void FinishBuffer(j_compress_ptr info)
{
    ByteArrayDestination& destination = DestinationOf(info);
    destination.out->append(reinterpret_cast<const char*>(destination.buffer.data()),
                            qsizetype(destination.buffer.size() - destination.manager.free_in_buffer));
}

J_COLOR_SPACE OutputSpace(J_COLOR_SPACE stored)
{
    // YCCK is decoded to CMYK by libjpeg itself. Every other stored space, such as YCbCr, is
    // output as RGB.
    switch (stored) {
    case JCS_GRAYSCALE:
        return JCS_GRAYSCALE;
    case JCS_CMYK:
    case JCS_YCCK:
        return JCS_CMYK;
    default:
        return JCS_RGB;
    }
}

QImage::Format ImageFormat(J_COLOR_SPACE output)
{
    switch (output) {
    case JCS_GRAYSCALE:
        return QImage::Format_Grayscale8;
    case JCS_CMYK:
        return QImage::Format_RGB32;  // four bytes a pixel, turned into RGB in place
    default:
        return QImage::Format_RGB888;
    }
}

// Turns the C, M, Y, K bytes of each pixel into RGB. Adobe writes the bytes inverted (255 means
// no ink), other encoders do not.
void CmykToRgb(QImage& image, bool inverted)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            // After the optional inversion, 255 means bare paper. Each channel is multiplied by
            // the black channel: C'=255 with K'=128 gives 255*128/255 = 128.
            std::array<int, 4> paper{pixel[0], pixel[1], pixel[2], pixel[3]};
            if (!inverted)
                for (int& value : paper)
                    value = 255 - value;
            *reinterpret_cast<QRgb*>(pixel) = qRgb(paper[0] * paper[3] / 255,
                                                   paper[1] * paper[3] / 255,
                                                   paper[2] * paper[3] / 255);
        }
    }
}

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    // Converting first gives three bytes a pixel in R, G, B order, which matches input_components
    // and JCS_RGB. Any alpha is lost here.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    // out and destination are declared before compression, so jpeg_destroy_compress runs while
    // both still exist.
    ByteArrayDestination destination{{}, &out, {}};
    destination.manager.init_destination = StartBuffer;
    destination.manager.empty_output_buffer = FlushBuffer;
    destination.manager.term_destination = FinishBuffer;

    Compression compression;
    j_compress_ptr info = &compression.info;
    Guarded(compression.errors, [&] {
        jpeg_create_compress(info);
        info->dest = &destination.manager;
        info->image_width = JDIMENSION(rgb.width());
        info->image_height = JDIMENSION(rgb.height());
        info->input_components = 3;
        info->in_color_space = JCS_RGB;
        jpeg_set_defaults(info);
        // TRUE limits the quantization tables to baseline JPEG.
        jpeg_set_quality(info, quality, TRUE);
        jpeg_start_compress(info, TRUE);
        while (info->next_scanline < info->image_height) {
            // libjpeg only reads the rows it is given.
            JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info->next_scanline)));
            jpeg_write_scanlines(info, &row, 1);
        }
        jpeg_finish_compress(info);
    });
    return out;
}

void ThrowPictureTooLarge(qint64 width, qint64 height)
{
    throw AppError(AppError::Kind::DamagedData,
                   QString::fromUtf8("рисунок размером %1 × %2 точек больше допустимых %3 мегапикселей")
                       .arg(width)
                       .arg(height)
                       .arg(kMaxPicturePixels >> 20));
}

QImage DecodeJpeg(const QByteArray& data, JpegEnd end)
{
    Decompression decompression;
    j_decompress_ptr info = &decompression.info;
    Guarded(decompression.errors, [&] {
        jpeg_create_decompress(info);
        // libjpeg reads data in place, so data must stay alive until this function returns.
        jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(info, TRUE);
        // The output space must be chosen after the header and before jpeg_start_decompress, which
        // fixes output_width, output_height and the component count.
        info->out_color_space = OutputSpace(info->jpeg_color_space);
        jpeg_start_decompress(info);
    });

    // The product is taken in 64 bits because a header claiming 65500 × 65500 gives about 4.29
    // billion, which overflows 32 bits.
    if (qint64(info->output_width) * info->output_height > kMaxPicturePixels)
        ThrowPictureTooLarge(info->output_width, info->output_height);
    QImage image(int(info->output_width), int(info->output_height), ImageFormat(info->out_color_space));
    // A failed allocation yields a null QImage, which is reported under libjpeg's out-of-memory
    // code.
    if (image.isNull())
        ThrowJpegError(JERR_OUT_OF_MEMORY);

    Guarded(decompression.errors, [&] {
        while (info->output_scanline < info->output_height) {
            // Each row is decoded straight into the image: 1, 3 or 4 bytes a pixel, matching the
            // formats chosen by ImageFormat.
            JSAMPROW row = image.scanLine(int(info->output_scanline));
            jpeg_read_scanlines(info, &row, 1);
        }
        jpeg_finish_decompress(info);
    });
    // Warnings never jump. libjpeg only counts them in num_warnings, and IgnoreMessage keeps them
    // silent, so Complete mode has to check the count afterwards.
    if (end == JpegEnd::Complete && decompression.errors.manager.num_warnings > 0)
        throw AppError(AppError::Kind::DamagedData,
                       QStringLiteral("JPEG warning #%1").arg(decompression.errors.manager.last_jpeg_message));
    if (info->out_color_space == JCS_CMYK)
        CmykToRgb(image, info->saw_Adobe_marker);
    return image;
}

std::optional<QByteArray> BitmapToJpeg(const QImage* bitmap, int quality)
{
    if (!bitmap)
        return std::nullopt;
    return EncodeJpeg(*bitmap, quality);
}

}  // namespace player
