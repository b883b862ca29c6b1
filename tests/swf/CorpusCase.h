#pragma once

#include "CorpusApproximation.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// One folder of the SWF conformance corpus: its movie, how many frames to run and the trace
// lines it must print.
class CorpusCase {
public:
    static QString corpusRoot();
    // Every folder below the corpus root with a test.swf and an output.txt, relative names.
    static QStringList allNames();
    // Names listed in tests/swf/passing.txt ('#' starts a comment).
    static QStringList expectedToPass();
    // A text file with Unix line ends and without trailing blank lines; empty when missing.
    static QString readText(const QString& path);
    // Names listed in a file of that form.
    static QStringList listedIn(const QString& path);

    explicit CorpusCase(const QString& name);

    int frames() const { return m_frames; }
    QString expected() const;
    // Runs the movie headless and returns its trace lines, one per line, followed by a line for
    // each shared object it wrote otherwise than expected.
    QString run() const;
    // Runs the movie and says where its output parts from the expected trace, for failure
    // messages; empty when they agree (within the numbers the test lets differ).
    QString difference() const;

private:
    static QString firstDifference(const QString& actual, const QString& expected,
                                   const CorpusApproximation& approximation);
    std::vector<std::pair<QString, QString>> sharedObjects() const;
    void runMovie(QStringList& lines, const QString& sharedObjectFolder) const;
    // The device fonts the test names: font files beside it, the families standing for the
    // generic names, or one default font for every device font (Noto Sans, the harness's own).
    void chooseDeviceFonts() const;

    QString m_dir;
    int m_frames = 1;
    bool m_logRequests = false;   // the test's log_fetch: requests to the host are part of the output
    CorpusApproximation m_approximation;
    QSize m_viewport;   // the host's area for the movie, when the test gives one
};
