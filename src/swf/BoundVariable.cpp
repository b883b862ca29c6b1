/*
 * Finds where a text field's bound variable lives and reads it as text. variableOwner splits the
 * variable at its last '.' or ':' into a clip path and a name, and resolves the path from the
 * field's parent (or from the field itself when it has none). The two public functions then ask
 * the clip found for its object.
 */
#include "BoundVariable.h"

#include "ClipObject.h"
#include "MovieClip.h"
#include "NumberFormat.h"

#include <QRegularExpression>

namespace swf {

namespace {

const MovieClip* rootOf(const MovieClip* clip)
{
    while (clip->parent())
        clip = clip->parent();
    return clip;
}

const MovieClip* resolvePath(const MovieClip* start, const QString& path)
{
    static const QRegularExpression separators(QStringLiteral("[./]"));
    // A leading '/' starts from the root. The path is split on '.' and '/' with empty segments
    // dropped, so an empty path names the start itself.
    const MovieClip* clip = path.startsWith(QLatin1Char('/')) ? rootOf(start) : start;
    for (const QString& segment : path.split(separators, Qt::SkipEmptyParts)) {
        // A segment that named no clip ends the walk with nothing.
        if (!clip)
            return nullptr;
        if (segment.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0
            || segment.compare(QLatin1String("_level0"), Qt::CaseInsensitive) == 0)
            clip = rootOf(clip);
        else if (segment == QLatin1String("..") || segment.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0)
            clip = clip->parent();
        else
            clip = clip->childByName(segment, false);
    }
    return clip;
}

std::pair<const MovieClip*, QString> variableOwner(const MovieClip& field, const QString& variable)
{
    // Example: "/game:lives" is cut at the ':', giving the path "/game" read from the root and the
    // name "lives". With no separator, cut is -1 and mid(0) is the whole variable.
    const qsizetype cut = std::max(variable.lastIndexOf(QLatin1Char('.')), variable.lastIndexOf(QLatin1Char(':')));
    const MovieClip* owner = field.parent() ? field.parent() : &field;
    return {cut < 0 ? owner : resolvePath(owner, variable.left(cut)), variable.mid(cut + 1)};
}

} // namespace

std::pair<ClipObject*, QString> boundVariableSlot(const MovieClip& field, const QString& variable)
{
    const auto [target, name] = variableOwner(field, variable);
    return {target ? const_cast<MovieClip*>(target)->object() : nullptr, name};
}

std::optional<QString> boundVariableText(const MovieClip& field, const QString& variable)
{
    const auto [target, name] = variableOwner(field, variable);
    // Reads through objectIfMade, unlike the slot's object(), and gives nothing when that yields
    // null.
    const ClipObject* object = target ? target->objectIfMade() : nullptr;
    if (!object)
        return std::nullopt;
    const std::optional<Value> value = object->getOwn(name, false);
    if (!value)
        return std::nullopt;
    // Only strings, numbers and booleans become text; every other type counts as not set.
    switch (value->type()) {
    case Value::Type::String: return value->string();
    case Value::Type::Number: return formatNumber(value->number());
    case Value::Type::Boolean: return value->boolean() ? QStringLiteral("true") : QStringLiteral("false");
    default: return std::nullopt;
    }
}

} // namespace swf
