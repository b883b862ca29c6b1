/*
 * Builds an error holding its text and a UTF-8 copy for what().
 */
#include "AppError.h"

namespace player {

AppError::AppError(Kind kind, QString text)
    : kind_(kind), text_(std::move(text)), utf8_(text_.toUtf8())
{
}

}  // namespace player
