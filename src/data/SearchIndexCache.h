#pragma once

#include "SearchIndex.h"

#include <QString>
#include <optional>

namespace player {

// The search index of one course folder, kept in the player's cache folder
// ($XDG_CACHE_HOME/course-player/search, one file per course folder) and used again while every
// file it was read from is unchanged. A file that is damaged, of another version or out of date
// is never used: the index is built anew and the file replaced.
class SearchIndexCache {
public:
    explicit SearchIndexCache(const QString& courseFolder);

    const QString& FilePath() const { return filePath_; }

    // The kept index when it is whole and current; nothing otherwise.
    std::optional<SearchIndex> LoadCurrent() const;
    // Replaces the kept index; a folder or file that cannot be written is left alone (the next
    // run builds the index again).
    void Store(const SearchIndex& index) const;
    // Reads every page of the course and indexes it.
    SearchIndex Build() const;
    // The kept index when current, else a new one, which is then kept.
    SearchIndex LoadOrBuild() const;

    // The file's bytes for an index, and the index of such bytes when they are whole.
    static QByteArray Encode(const SearchIndex& index);
    static std::optional<SearchIndex> Decode(const QByteArray& bytes);

private:
    QString courseFolder_;
    QString filePath_;
};

}  // namespace player
