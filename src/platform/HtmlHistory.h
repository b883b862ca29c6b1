#pragma once

#include <QString>
#include <vector>

namespace player {

// The pages a view has shown, newest first, and the entry in view (0 = the newest). A page opened
// while the view stands back in its history drops the entries newer than the one in view, as
// browsers do; at most kMaxCount entries are kept.
class HtmlHistory {
public:
    static constexpr int kMaxCount = 20;

    struct Entry {
        QString file;  // the page's full name
        QString title;
        int vertPosition = 0;  // where the view stood when it left the page
    };

    int Count() const { return int(entries_.size()); }
    int Index() const { return index_; }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    const Entry& At(int index) const { return entries_[size_t(index)]; }
    Entry& At(int index) { return entries_[size_t(index)]; }

    // A newly opened page becomes the newest entry and the entry in view.
    void Push(const QString& file, const QString& title);
    void SetIndex(int index) { index_ = index; }

private:
    std::vector<Entry> entries_;
    int index_ = 0;
};

}  // namespace player
