#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace player {

// How the course search cuts text into words: a word is a run of letters and digits. Words are
// compared folded (FoldForSearch), and a word of a query matches every word it begins.

struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of the text in order.
QList<WordSpan> FindWords(QStringView text);

// The folded words of a query, each once, in the order typed. A Russian word loses its ending
// (the longest of the usual case, number and verb endings that leaves three letters or more), so
// that it finds the word in its other forms: "таблицей" looks for "таблиц".
QStringList QueryWords(const QString& query);

// Whether the folded word begins with one of the folded query words.
bool MatchesQuery(QStringView foldedWord, const QStringList& queryWords);

}  // namespace player
