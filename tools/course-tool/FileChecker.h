#pragma once

#include "CheckContext.h"
#include "KeyExaminer.h"

#include <QSet>
#include <QString>
#include <vector>

namespace player {

class ActionChecker;

// Checks the files a course refers to as the player finds them (the loose file, else the archive
// member, without regard to case; some only as loose files), reads what they refer to in turn
// (the pictures, style sheets and links of pages, the pictures of strips, the items of lists and
// trees), parses movies, and lists the course files nothing refers to.
class FileChecker {
public:
    // Where the action links of a page go: the scene of the view that shows it, and the view's
    // action prefix.
    struct PageLinks {
        ActionChecker* actions = nullptr;
        QString prefix;
    };
    // A value an item file gives to its object's action template, and where.
    struct ItemValue {
        QString value;
        Place place;
    };

    explicit FileChecker(CheckContext& context) : context_(context) {}

    // Checks the file named at `place`; returns the values of an item file (nothing otherwise).
    std::vector<ItemValue> Check(const QString& name, FileUse use, const Place& place, const PageLinks& links);
    // Checks a Flash movie: a loose file the engine can read.
    void CheckMovie(const QString& name, const Place& place);

    // Reports every loose file of the course folder and every archive member nothing referred to.
    void ReportUnused();

private:
    bool Find(const QString& name, FileUse use, const Place& place);
    std::vector<ItemValue> Read(const QString& name, FileUse use, const Place& place, const PageLinks& links);
    std::vector<ItemValue> ItemValues(const QString& name, FileUse use);
    void CheckStrip(const QString& name);
    void CheckPages(const QString& first, const PageLinks& links);
    void CheckPage(const QString& page, const PageLinks& links, QStringList& pending);
    void CheckPageLink(const QString& link, const QString& page, const Place& place, const PageLinks& links,
                       QStringList& pending);
    void MarkCaption(const QString& picture);
    void ReportUnused(const QString& courseFile);

    CheckContext& context_;
    QSet<QString> pagesSeen_;  // course file names, lower case
};

}  // namespace player
