#pragma once

#include <QHash>
#include <QList>
#include <QQueue>
#include <QSet>
#include <QString>

namespace player {

class CourseFiles;
class IniFile;

// A page of the course as the search knows it: its name relative to the course folder (as the
// course writes it), the scene and HTML view that show it, and its text.
struct CoursePage {
    QString name;
    QString scene;
    QString view;
    QString title;
    QString body;
};

// Finds every page a course shows. The scenes are read from the two start scenes through every
// "form_show"; their HTML views, trees with their item files and "html_load" actions name pages,
// and the links of those pages name more. A page belongs to the first scene and view that
// names it; a page named nowhere in a scene is shown by the view of the page that links to it.
// The body text of a page as the search reads it, fetched now through the program's resource
// loading (user-interface thread); empty when the page can no longer be read.
QString CoursePageBody(const QString& name);

class CoursePages {
public:
    explicit CoursePages(CourseFiles& files) : files_(files) {}

    QList<CoursePage> Collect();

private:
    struct Shown {
        QString scene;
        QString view;
        QString caption;  // of the tree entry that names it, the title for a page without one
    };

    void ReadScene(const QString& scene);
    void ReadObject(const IniFile& ini, const QString& scene, const QString& object);
    void ReadItemFile(const QString& name, const Shown& shown);
    // The commands of an action text that name scenes and pages.
    void ReadActions(const QString& text, const QString& scene);
    void AddPage(const QString& name, const Shown& shown);
    void ReadPage(const QString& name, const Shown& shown);

    CourseFiles& files_;
    QSet<QString> scenesSeen_;
    QQueue<QString> scenes_;
    QSet<QString> pagesSeen_;
    QQueue<std::pair<QString, Shown>> pages_;
    QList<CoursePage> found_;
};

}  // namespace player
