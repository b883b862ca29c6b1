#include "CorpusCase.h"
#include "CorpusImages.h"

#include <QDir>
#include <gtest/gtest.h>

#include <iostream>

namespace {

bool corpusPresent()
{
    return QDir(CorpusCase::corpusRoot()).exists();
}

} // namespace

// Every corpus test listed in passing.txt must keep printing its expected trace (within the
// numbers its test.toml lets differ).
TEST(SwfCorpus, ListedTestsKeepPassing)
{
    if (!corpusPresent())
        GTEST_SKIP() << "no corpus at " << CorpusCase::corpusRoot().toStdString();
    const QStringList listed = CorpusCase::expectedToPass();
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& name : listed) {
        const QString difference = CorpusCase(name).difference();
        EXPECT_TRUE(difference.isEmpty()) << name.toStdString() << ": " << difference.toStdString();
    }
}

// Runs the whole corpus and prints the pass count, naming passing tests not yet listed and each
// failing test with its first difference.
TEST(SwfCorpus, Survey)
{
    if (!corpusPresent())
        GTEST_SKIP() << "no corpus at " << CorpusCase::corpusRoot().toStdString();
    const QStringList listed = CorpusCase::expectedToPass();
    const QStringList all = CorpusCase::allNames();
    int passed = 0;
    for (const QString& name : all) {
        const QString difference = CorpusCase(name).difference();
        if (!difference.isEmpty()) {
            std::cout << "fails: " << name.toStdString() << ": " << difference.left(300).toStdString() << '\n';
            continue;
        }
        ++passed;
        if (!listed.contains(name))
            std::cout << "passes but not listed: " << name.toStdString() << '\n';
    }
    std::cout << "corpus: " << passed << " of " << all.size() << " pass\n";
    EXPECT_GE(passed, listed.size());
}

// Every corpus test listed in passing-images.txt must keep drawing its expected pictures within
// the tolerances of its test.toml.
TEST(SwfCorpus, ListedImagesKeepMatching)
{
    if (!corpusPresent())
        GTEST_SKIP() << "no corpus at " << CorpusCase::corpusRoot().toStdString();
    for (const QString& name : CorpusImages::expectedToPass()) {
        const QString failure = CorpusImages(name).run();
        EXPECT_TRUE(failure.isEmpty()) << name.toStdString() << ": " << failure.toStdString();
    }
}

// Draws every image comparison of the corpus and prints the pass count, naming passing tests not
// yet listed.
TEST(SwfCorpus, ImageSurvey)
{
    if (!corpusPresent())
        GTEST_SKIP() << "no corpus at " << CorpusCase::corpusRoot().toStdString();
    const QStringList listed = CorpusImages::expectedToPass();
    const QStringList all = CorpusImages::allNames();
    int passed = 0;
    for (const QString& name : all) {
        const QString failure = CorpusImages(name).run();
        if (!failure.isEmpty()) {
            std::cout << "image differs: " << name.toStdString() << ": " << failure.toStdString() << '\n';
            continue;
        }
        ++passed;
        if (!listed.contains(name))
            std::cout << "draws but not listed: " << name.toStdString() << '\n';
    }
    std::cout << "images: " << passed << " of " << all.size() << " pass\n";
    EXPECT_GE(passed, listed.size());
}
