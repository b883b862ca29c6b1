/*
 * Adds a page to the history, dropping newer entries and keeping at most kMaxCount.
 */
#include "HtmlHistory.h"

namespace player {

void HtmlHistory::Push(const QString& file, const QString& title)
{
    // With index 2 of 5, entries 0 and 1 go, leaving 3.
    if (Contains(index_))
        entries_.erase(entries_.begin(), entries_.begin() + index_);
    entries_.insert(entries_.begin(), Entry{file, title, 0});
    if (Count() > kMaxCount)
        entries_.resize(kMaxCount);
    index_ = 0;
}

}  // namespace player
