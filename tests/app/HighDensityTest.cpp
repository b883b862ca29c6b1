#include "BuildPaths.h"
#include "PlayerRun.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Shot {
    QString dump;   // every object with its logical geometry
    QImage picture;
};

// The player on the demo course at a device pixel ratio of `scale`.
Shot PlayerAtScale(int scale, const QTemporaryDir& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    const QString picture = folder.filePath(QStringLiteral("shot%1.png").arg(scale));
    const PlayerRun dump = PlayerRun::Of({BuildPaths::DemoCourse(), "--dump"}, environment);
    const PlayerRun shot = PlayerRun::Of({BuildPaths::DemoCourse(), "--screenshot", picture}, environment);
    EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
    EXPECT_EQ(shot.status, 0) << shot.err.toStdString();
    return {dump.out, QImage(picture).convertToFormat(QImage::Format_RGB32)};
}

// The mean difference of the colour channels of two pictures of one size, from 0 to 255.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// At twice the pixel density the main window keeps its layout in logical units, and its picture
// has twice the pixels each way, drawn at that density rather than enlarged.
TEST(HighDensity, TheMainWindowKeepsItsLayoutAndIsDrawnAtTheScreensDensity)
{
    QTemporaryDir folder;
    const Shot single = PlayerAtScale(1, folder);
    const Shot twice = PlayerAtScale(2, folder);
    EXPECT_EQ(twice.dump, single.dump) << "the same objects at the same logical places";
    ASSERT_FALSE(single.picture.isNull());
    ASSERT_EQ(twice.picture.size(), single.picture.size() * 2);

    const QImage reduced = twice.picture.scaled(single.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(reduced, single.picture), 3.0) << "the same picture, reduced";
    const QImage enlarged = single.picture.scaled(twice.picture.size());
    EXPECT_GT(MeanDifference(enlarged, twice.picture), 0.5) << "text and edges drawn at the higher density";
}

}  // namespace
