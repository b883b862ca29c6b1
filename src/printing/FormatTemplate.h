#pragma once

#include <QString>
#include <QVariantList>

namespace player {

// Fills a caption template written for the classic formatting function: each "%d", "%u", "%x",
// "%f", "%g", "%e", "%n" or "%s" (with optional width and ".precision") takes the next number of
// `values`, "%%" is a percent sign. A specifier without a value left, or one not understood, stays
// as written, so a template from a scene never breaks the caption.
QString FormatTemplate(const QString& text, const QVariantList& values);

}  // namespace player
