// Reads the input as the item file of a list box and of a combo box, as their "load" key does,
// and checks that every entry keeps its shown text and its value apart.
#include "EntryFile.h"
#include "FuzzSupport.h"
#include "SkComboBox.h"
#include "SkListBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace player;

namespace {

const QString kItems = QStringLiteral("items.txt");

// Lines never hold a line break or a zero character.
void CheckLines(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(0)))
            std::abort();
    }
}

// Entry i is shown as item i, kept as "text#;#value", and its value is what follows the first
// "#;#" of its line (empty without one).
void CheckListBox(const TSkListBox& list, const QStringList& lines)
{
    if (list.count() != lines.size() || list.Entries().size() != lines.size())
        std::abort();
    const QString separator = QStringLiteral("#;#");
    for (int i = 0; i < list.count(); ++i) {
        const qsizetype at = lines[i].indexOf(separator);
        const QString value = at < 0 ? QString() : lines[i].mid(at + separator.size());
        if (list.EntryValue(i) != value || list.Entries()[i] != list.item(i)->text() + separator + value)
            std::abort();
    }
    if (!list.EntryValue(-1).isEmpty() || !list.EntryValue(list.count()).isEmpty())
        std::abort();
}

// Every shown entry has its value, and each one can be selected.
void CheckComboBox(TSkComboBox& combo)
{
    if (combo.count() != combo.Values().size())
        std::abort();
    for (int i = 0; i < combo.count(); ++i) {
        combo.setCurrentIndex(i);
        if (combo.SelectedValue() != combo.Values()[i])
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Start();
    FuzzSupport::WarmUp("One#;#1\r\nTwo;2");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::WriteCourseFile(kItems, FuzzSupport::Bytes(data, size));
    FuzzSupport::RunInput([] {
        const QStringList lines = ReadEntryLines(kItems);
        CheckLines(lines);
        TSkListBox list;
        list.LoadEntryFile(kItems);
        CheckListBox(list, lines);
        TSkComboBox combo;
        combo.LoadEntryFile(kItems);
        CheckComboBox(combo);
    });
    return 0;
}
