#pragma once

#include <QByteArray>
#include <QString>

namespace swf {

class Avm;
class Object;

// The file a shared object is kept in (".sol"): a header with the object's name, then each
// property of its data in AMF0, the Flash Player's format for such files.
namespace SolFile {

// The data's enumerable properties in the order they were made. Functions and clips are left
// out; an object met again is written as a reference.
QByteArray write(Avm& avm, const QString& name, Object* data);

// The properties stored in the file, set on data; false when the file is damaged (what was
// read before the damage stays).
bool read(Avm& avm, const QByteArray& bytes, Object* data);

} // namespace SolFile

} // namespace swf
