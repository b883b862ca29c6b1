#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// The image comparisons of one corpus folder, read from its test.toml: which frame each expected
// picture shows, and how far the drawing may stray from it.
class CorpusImages {
public:
    struct Check {
        int tolerance = 0;     // largest difference of a channel that still matches
        int maxOutliers = 0;   // pixels allowed to differ by more
    };
    struct Comparison {
        QString name;    // the expected picture is NAME.expected.png
        int trigger = 0;   // frame after which to draw; 0 means the last one run
        std::vector<Check> checks;
    };

    // Folders below the corpus root with a test.swf and at least one expected picture.
    static QStringList allNames();
    // Names listed in tests/swf/passing-images.txt.
    static QStringList expectedToPass();

    explicit CorpusImages(const QString& name);

    // Plays the movie and compares the drawing after each trigger frame; empty when every
    // comparison holds, else what differed first.
    QString run() const;

    // The failure of one comparison, or empty.
    static QString compare(const QImage& actual, const QImage& expected, const std::vector<Check>& checks);

private:
    void saveDifference(const QString& comparison, const QImage& actual, const QImage& expected) const;

    QString m_dir;
    int m_frames = 1;
    bool m_antialiased = true;
    std::vector<Comparison> m_comparisons;
};
