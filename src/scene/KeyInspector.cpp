/*
 * Builds the Inspect callables that tell a KeyInspector what a key's value must be: a number,
 * colour or font that has to convert, an object of given families, a file of a given use, or an
 * action.
 */
#include "KeyInspector.h"

#include "FontKey.h"
#include "NumberText.h"
#include "ValueParsers.h"

namespace player {

Inspect NumberValue()
{
    // The parsed number is thrown away, because Converts only needs the conversion to run.
    return [](KeyInspector& inspector, const QString& value) { inspector.Converts([&value] { StrToInt(value); }); };
}

Inspect ColorValue()
{
    return [](KeyInspector& inspector, const QString& value) { inspector.Converts([&value] { ParseColor(value); }); };
}

Inspect FontValue()
{
    return [](KeyInspector& inspector, const QString& value) {
        inspector.Converts([&value] {
            // ParseFontKey needs a font and a colour to fill, and both are dropped once it
            // returns.
            QFont font;
            QColor color;
            ParseFontKey(font, color, value);
        });
    };
}

Inspect ObjectValue(QList<Family> families, KeyInspector::Lookup lookup)
{
    return [families, lookup](KeyInspector& inspector, const QString& value) {
        inspector.NamesObject(value, families, lookup);
    };
}

Inspect FileValue(FileUse use)
{
    return [use](KeyInspector& inspector, const QString& value) { inspector.NamesFile(value, use); };
}

Inspect ActionValue(bool isTemplate)
{
    return [isTemplate](KeyInspector& inspector, const QString& value) { inspector.RunsAction(value, isTemplate); };
}

}  // namespace player
