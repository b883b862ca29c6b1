#include "CorpusApproximation.h"

#include <gtest/gtest.h>

// Numbers differ within the epsilon only where test.toml allows it: bare numbers, or the groups
// of a number pattern, the rest of the line kept equal.
TEST(SwfCorpusApproximation, ComparesOnlyTheAllowedNumbers)
{
    const CorpusApproximation bare = CorpusApproximation::fromToml(
        QStringLiteral("num_frames = 1\n\n[approximations]\nbare_numbers = true\nepsilon = 4.0\n\n[player_options]\nx = 1\n"));
    const CorpusApproximation pattern = CorpusApproximation::fromToml(
        QStringLiteral("[approximations]\nnumber_patterns = [\"angle=([\\\\d.]+)\"]\nepsilon = 0.001\n"));
    const CorpusApproximation none;
    struct Case {
        const CorpusApproximation& approximation;
        const char* actual;
        const char* expected;
        bool match;
    } const cases[] = {
        {bare, "76", "75", true},
        {bare, "80", "75", false},
        {bare, "x 76", "x 75", false},
        {pattern, "angle=0.5001", "angle=0.5", true},
        {pattern, "angle=0.6", "angle=0.5", false},
        {pattern, "76", "75", false},
        {none, "1", "1", true},
        {none, "1", "1.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.approximation.linesMatch(QString::fromUtf8(c.actual), QString::fromUtf8(c.expected)), c.match)
            << c.actual << " / " << c.expected;
}
