#include "SkListBox.h"

#include "EntryFile.h"
#include "TextUtils.h"

namespace player {

namespace {

const QString kValueSeparator = QStringLiteral("#;#");

}  // namespace

TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &TSkListBox::entryClicked);
}

void TSkListBox::ClearEntries()
{
    clear();
    entries_.clear();
    values_.clear();
}

void TSkListBox::AddEntry(const QString& text, const QString& value)
{
    addItem(text);
    entries_.append(text + kValueSeparator + value);
    values_.append(value);
}

void TSkListBox::LoadEntries(const QStringList& lines)
{
    setUpdatesEnabled(false);
    ClearEntries();
    for (const QString& line : lines) {
        QString value = line;
        const QString text = SplitHead(value, kValueSeparator);
        AddEntry(text, value);
    }
    setUpdatesEnabled(true);
}

QString TSkListBox::ValueOfLine(const QString& line)
{
    QString value = line;
    SplitHead(value, kValueSeparator);
    return value;
}

void TSkListBox::LoadEntryFile(const QString& name)
{
    const QStringList lines = ReadEntryLines(name);
    if (!lines.isEmpty())
        LoadEntries(lines);
}

// Kept apart from the entry line: a text ending in "#" or "#;" would move the line's first
// separator into the text and hand part of it out as the value.
QString TSkListBox::EntryValue(int index) const
{
    return values_.value(index);
}

void TSkListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit entryClicked();
}

}  // namespace player
