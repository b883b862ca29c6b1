/*
 * Spin edit whose range follows the scene's limits: the constructor and both setters go through
 * ApplyRange, so the starting 0 and 0 already give the full int range.
 */
#include "SkSpinEdit.h"

#include <QLineEdit>
#include <limits>

namespace player {

namespace {

constexpr int kUnlimitedLength = 32767;  // QLineEdit's own default

}  // namespace

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    ApplyRange();
}

void TSkSpinEdit::SetMinValue(int value)
{
    minValue_ = value;
    ApplyRange();
}

void TSkSpinEdit::SetMaxValue(int value)
{
    maxValue_ = value;
    ApplyRange();
}

void TSkSpinEdit::SetMaxLength(int length)
{
    lineEdit()->setMaxLength(length > 0 ? length : kUnlimitedLength);
}

void TSkSpinEdit::ApplyRange()
{
    // For example, limits 5 and 5 allow every int value.
    if (minValue_ == maxValue_)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(minValue_, maxValue_);
}

}  // namespace player
