// Writes the demo course's movies into the folder given: Content\0.0.dat (no lesson), the lessons
// of Content\Listem.lst and Content\frame.dat (the lesson window's frame movie).
#include "DemoMovies.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

const DemoMovies::Lesson kLessons[] = {
    {"1.1", QString::fromUtf8("Что умеет программа"), QColor("#3B6EA5"),
     {QString::fromUtf8("Курс состоит из глав, глава — из уроков."),
      QString::fromUtf8("Урок — это фильм: его можно остановить и перемотать."),
      QString::fromUtf8("Справка открывается клавишей F1.")}},
    {"1.2", QString::fromUtf8("Окно и его части"), QColor("#3E8E5A"),
     {QString::fromUtf8("Слева — главы, справа — уроки главы."),
      QString::fromUtf8("Внизу окна урока — кнопки и полоса положения."),
      QString::fromUtf8("Esc возвращает к выбору урока.")}},
    {"2.1", QString::fromUtf8("Первые шаги"), QColor("#B0603A"),
     {QString::fromUtf8("Выберите урок и нажмите «Начать урок»."),
      QString::fromUtf8("Стрелки вправо и влево листают уроки."),
      QString::fromUtf8("Home начинает урок сначала.")}},
};

bool write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "make-demo-movies: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The embedded font's glyphs come from the font database, which needs an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make-demo-movies CONTENT_FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = write(folder, QStringLiteral("0.0.dat"), DemoMovies::resetMovie());
    ok = ok && write(folder, QStringLiteral("frame.dat"), DemoMovies::frameMovie());
    for (const DemoMovies::Lesson& lesson : kLessons)
        ok = ok && write(folder, lesson.key + QStringLiteral(".dat"), DemoMovies::lessonMovie(lesson));
    return ok ? 0 : 1;
}
