#pragma once

#include "Family.h"

#include <QList>
#include <QString>
#include <functional>

namespace player {

// How the player reads a file that a key or an action names.
enum class FileUse {
    Resource,   // fetched by name: the loose file, else the archive member
    Optional,   // the same, and a missing one is passed over quietly (theme files)
    Page,       // an HTML page: its pictures, style sheets and links are read too
    Picture,    // a picture, shown enlarged with the ".cap" caption beside it when there is one
    ListItems,  // a list box's lines "text#;#value"; the values fill its action template
    ComboItems, // a combo box's lines "text;value"; the values fill its action template
    TreeItems,  // a tree's lines "caption;link"; the links fill its action template
    Strip,      // a picture strip: lines "thumbnail=picture;hint"
    Movie,      // a Flash movie, a loose file only
    Loose,      // any other file read from the course folder only (sounds, videos, icons)
};

// Told by the rows of the key tables what a value means beyond what applying it does, so that a
// course can be checked without building its windows (the course checker implements it).
class KeyExaminer {
public:
    virtual ~KeyExaminer() = default;

    // The value is converted by `convert`, which throws the player's conversion error.
    virtual void Converts(const std::function<void()>& convert) = 0;
    // When the player looks up an object a value names.
    enum class Lookup {
        WhenBuilt,  // at once, while the scene is built: only objects created before are found
        WhenUsed,   // later, when the control is used: any object of the scene is found
    };
    // The value names an object of one of the families; any object when the list is empty.
    virtual void NamesObject(const QString& name, const QList<Family>& families, Lookup lookup) = 0;
    virtual void NamesFile(const QString& name, FileUse use) = 0;
    // The value is an action string; a template is filled with each value the object's items give.
    virtual void RunsAction(const QString& text, bool isTemplate) = 0;
    // The value is a shortcut text in the host library's syntax ("Ctrl+F").
    virtual void ReadsShortCut(const QString& text) = 0;
};

// What a row tells an examiner about a value; empty for plain text.
using Examine = std::function<void(KeyExaminer&, const QString&)>;

// Examinations several tables share.
Examine NumberValue();
Examine ColorValue();
Examine FontValue();
Examine ObjectValue(QList<Family> families, KeyExaminer::Lookup lookup = KeyExaminer::Lookup::WhenBuilt);
Examine FileValue(FileUse use);
Examine ActionValue(bool isTemplate);

}  // namespace player
