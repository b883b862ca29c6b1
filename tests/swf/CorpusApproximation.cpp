/*
 * Reads the [approximations] section of a corpus test.toml and decides whether an actual trace
 * line matches an expected one. fromToml cuts the section out of the text and picks its keys with
 * line-anchored regexes, not a TOML parser. linesMatch tries exact equality, then the bare-number
 * rule, then each number pattern in order. A missing section or key leaves epsilon 0, the flag off
 * and no patterns.
 */
#include "CorpusApproximation.h"

#include <cmath>

namespace {

// The text of the [approximations] section, up to the next section.
QString approximationSection(const QString& toml)
{
    const qsizetype start = toml.indexOf(QStringLiteral("[approximations]"));
    if (start < 0)
        return QString();
    // With MultilineOption, ^ matches at each line start, so any line whose first non-blank
    // character is '[' ends the section.
    static const QRegularExpression nextSection(QStringLiteral("^\\s*\\["), QRegularExpression::MultilineOption);
    const qsizetype bodyStart = start + qsizetype(qstrlen("[approximations]"));
    const auto next = nextSection.match(toml, bodyStart);
    // A length of -1 takes the rest of the text when no further section follows.
    return toml.mid(bodyStart, next.hasMatch() ? next.capturedStart() - bodyStart : -1);
}

// A TOML basic string: backslash escapes a backslash or a quote.
QString unescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash is dropped and the next character kept, so the TOML text \\d becomes \d. A
        // lone trailing backslash is kept.
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

} // namespace

CorpusApproximation CorpusApproximation::fromToml(const QString& toml)
{
    CorpusApproximation approximation;
    const QString section = approximationSection(toml);
    // Only the first epsilon line in the section counts. A missing one yields an empty capture,
    // which converts to 0.
    static const QRegularExpression epsilon(QStringLiteral("^\\s*epsilon\\s*=\\s*([-+0-9.eE]+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression bare(QStringLiteral("^\\s*bare_numbers\\s*=\\s*true"), QRegularExpression::MultilineOption);
    // Since '.' stops at a newline, the whole array must sit on one line; the greedy group runs to
    // its last ']'.
    static const QRegularExpression patterns(QStringLiteral("^\\s*number_patterns\\s*=\\s*\\[(.*)\\]"), QRegularExpression::MultilineOption);
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    approximation.m_epsilon = epsilon.match(section).captured(1).toDouble();
    approximation.m_bareNumbers = bare.match(section).hasMatch();
    for (auto it = quoted.globalMatch(patterns.match(section).captured(1)); it.hasNext();)
        approximation.m_patterns.emplace_back(QStringLiteral("^(?:%1)$").arg(unescaped(it.next().captured(1))));
    return approximation;
}

bool CorpusApproximation::linesMatch(const QString& actual, const QString& expected) const
{
    // Equal lines always match, even when no approximation is configured.
    if (actual == expected)
        return true;
    if (m_bareNumbers && numbersMatch(actual, expected))
        return true;
    for (const QRegularExpression& pattern : m_patterns) {
        if (patternMatches(pattern, actual, expected))
            return true;
    }
    return false;
}

bool CorpusApproximation::numbersMatch(const QString& actual, const QString& expected) const
{
    bool actualIsNumber = false, expectedIsNumber = false;
    const double a = actual.trimmed().toDouble(&actualIsNumber);
    const double e = expected.trimmed().toDouble(&expectedIsNumber);
    // Both sides must parse as numbers after trimming. With epsilon 4, "76" against "75" gives 1 ≤
    // 4 and matches; "x 76" fails to parse and does not match.
    return actualIsNumber && expectedIsNumber && std::abs(a - e) <= m_epsilon;
}

// Both lines match the pattern, their captured numbers are near and the text between is equal.
bool CorpusApproximation::patternMatches(const QRegularExpression& pattern, const QString& actual, const QString& expected) const
{
    const auto a = pattern.match(actual);
    const auto e = pattern.match(expected);
    if (!a.hasMatch() || !e.hasMatch())
        return false;
    QString actualRest = actual, expectedRest = expected;
    // Groups are removed from last to first, so the start positions of earlier groups stay valid
    // in the shortened strings. A group that captured nothing fails numbersMatch.
    for (int group = pattern.captureCount(); group >= 1; --group) {
        if (!numbersMatch(a.captured(group), e.captured(group)))
            return false;
        actualRest.remove(a.capturedStart(group), a.capturedLength(group));
        expectedRest.remove(e.capturedStart(group), e.capturedLength(group));
    }
    // For example, "angle=0.5001" and "angle=0.5" both reduce to "angle=" once the captured
    // numbers are removed.
    return actualRest == expectedRest;
}
