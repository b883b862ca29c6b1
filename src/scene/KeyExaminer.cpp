/*
 * Builds the shared Examine functions that key tables attach to rows; each forwards the value to
 * one KeyExaminer call. The conversion checks run the same parser the key uses and discard its
 * result, so only a thrown conversion error matters.
 */
#include "KeyExaminer.h"

#include "FontKey.h"
#include "NumberText.h"
#include "ValueParsers.h"

namespace player {

Examine NumberValue()
{
    // value is captured by reference, so Converts must run convert before it returns.
    return [](KeyExaminer& examiner, const QString& value) { examiner.Converts([&value] { StrToInt(value); }); };
}

Examine ColorValue()
{
    return [](KeyExaminer& examiner, const QString& value) { examiner.Converts([&value] { ParseColor(value); }); };
}

Examine FontValue()
{
    return [](KeyExaminer& examiner, const QString& value) {
        examiner.Converts([&value] {
            // The parsed font and colour are thrown away; only errors from ParseFontKey count.
            QFont font;
            QColor color;
            ParseFontKey(font, color, value);
        });
    };
}

Examine ObjectValue(QList<Family> families, KeyExaminer::Lookup lookup)
{
    return [families, lookup](KeyExaminer& examiner, const QString& value) {
        examiner.NamesObject(value, families, lookup);
    };
}

Examine FileValue(FileUse use)
{
    return [use](KeyExaminer& examiner, const QString& value) { examiner.NamesFile(value, use); };
}

Examine ActionValue(bool isTemplate)
{
    return [isTemplate](KeyExaminer& examiner, const QString& value) { examiner.RunsAction(value, isTemplate); };
}

}  // namespace player
