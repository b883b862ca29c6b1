#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace swf {

class Object;

// Object.registerClass: the constructors clips of exported symbols are made with. The names
// are the player's, shared by every movie it plays, so a loaded movie may register classes for
// the symbols of the movie that loaded it and the other way round.
class ClassRegistry {
public:
    // A null constructor removes the registration. Movies before version 7 register names
    // that ignore case.
    void registerClass(const QString& name, bool caseSensitive, Object* constructor);
    // The class registered last for one of the names a symbol is exported as.
    Object* constructorOf(const QStringList& exportNames) const;
    void appendReferences(std::vector<Object*>& found) const;

private:
    struct Registration {
        QString name;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
        Object* constructor = nullptr;
    };
    std::vector<Registration> m_classes;
};

} // namespace swf
