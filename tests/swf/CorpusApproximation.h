#pragma once

#include <QRegularExpression>
#include <QString>
#include <vector>

// The numbers a corpus test lets differ from its expected trace, as its test.toml's
// [approximations] section says: lines that are a bare number (bare_numbers = true) and the
// numbers the groups of its number_patterns capture may differ by up to epsilon; everything else
// must be equal.
class CorpusApproximation {
public:
    // None: every line must be equal.
    CorpusApproximation() = default;
    static CorpusApproximation fromToml(const QString& toml);

    bool linesMatch(const QString& actual, const QString& expected) const;

private:
    bool numbersMatch(const QString& actual, const QString& expected) const;
    bool patternMatches(const QRegularExpression& pattern, const QString& actual, const QString& expected) const;

    double m_epsilon = 0;
    bool m_bareNumbers = false;
    std::vector<QRegularExpression> m_patterns;
};
