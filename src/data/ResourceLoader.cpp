/*
 * Fetches course resources by name, trying a loose file under the program folder before a member
 * of the program folder's archive. CopyToTemp fetches the bytes through GetData before it creates
 * the temporary file, so a missing resource leaves no file behind.
 */
#include "ResourceLoader.h"

#include "AppError.h"
#include "ArchiveReader.h"
#include "FileIO.h"
#include "MemberBytes.h"
#include "PathUtils.h"

#include <QFile>

namespace player {

namespace {

const QString kArchiveName = QStringLiteral("interface.dat");

// Opens the program's archive when there is one; false when the course has none.
bool OpenCourseArchive()
{
    return Archive().OpenIfPresent(ProgramPath(kArchiveName));
}

}  // namespace

QByteArray GetData(const QString& name)
{
    const QString path = ProgramPath(name);
    if (FileExists(path))
        return ReadWholeFile(path);
    // MemberName drops the program folder from an absolute name, so the member is looked up by its
    // name within the course.
    const QString member = MemberName(name);
    if (OpenCourseArchive() && MemberExists(member))
        return MemberOrFileBytes(member);
    throw AppError(AppError::Kind::ResourceNotFound, QStringLiteral("GetData. Не найден файл: %1").arg(name));
}

bool ResourceExists(const QString& name)
{
    if (FileExists(ProgramPath(name)))
        return true;
    return OpenCourseArchive() && MemberExists(MemberName(name));
}

QString CopyToTemp(const QString& name)
{
    const QByteArray data = GetData(name);
    const QString path = NewTempFile(AddBackslash(LongPathName(TempFolder())), QStringLiteral("BMA"));
    QFile file(FileSystemPath(path));
    // A failed open or a short write removes the new file before throwing; the reason is read
    // first, while the file still exists.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.remove();
        throw AppError(AppError::Kind::FileOpen, QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
    }
    return path;
}

void WrapHtmlHead(QStringList& lines, const QString& bodyAttributes)
{
    // Each insert goes to the front, so the three lines end up in the order html, head, body.
    lines.insert(0, QStringLiteral("<body ") + bodyAttributes + QLatin1Char('>'));
    lines.insert(0, QStringLiteral("<head></head>"));
    lines.insert(0, QStringLiteral("<html>"));
}

void WrapHtmlTail(QStringList& lines)
{
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
}

}  // namespace player
