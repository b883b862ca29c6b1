#pragma once

#include <QList>
#include <QString>

namespace player {

// One object of a scene waiting for the control pass: its name and the name of its master.
struct PlacementEntry {
    QString name;
    QString master;
};

// The control pass of the scene loader over the objects left after the form and menu passes.
// An object whose master is empty or the form is created on the page, followed at once by its
// children depth-first; the scan goes round the list until a whole round creates nothing.
// `onPage(entry)` and `inside(entry, container)` create an object and return the container it
// offers (empty for an object that holds no others). Returns the objects that were not placed,
// in their order: a master that is missing, not a container, or part of a cycle leaves its
// objects over. The loader and the course checker both place objects this way.
template <typename OnPage, typename Inside>
QList<PlacementEntry> PlaceControls(QList<PlacementEntry> entries, const QString& formName, OnPage onPage, Inside inside)
{
    const auto createChildren = [&](const auto& self, const auto& container, const QString& name) -> void {
        for (qsizetype q = 0; q < entries.size();) {
            const PlacementEntry entry = entries[q];
            if (entry.master.compare(name, Qt::CaseInsensitive) != 0) {
                ++q;
                continue;
            }
            entries.removeAt(q);
            if (const auto child = inside(entry, container))
                self(self, child, entry.name);
        }
    };
    qsizetype p = 0;
    qsizetype examinedWithoutProgress = 0;
    while (!entries.isEmpty() && examinedWithoutProgress < entries.size()) {
        if (p >= entries.size())
            p = 0;
        const PlacementEntry entry = entries[p];
        if (entry.master.isEmpty() || entry.master.toLower() == formName) {
            entries.removeAt(p);
            examinedWithoutProgress = 0;
            if (const auto container = onPage(entry))
                createChildren(createChildren, container, entry.name);
        } else {
            ++p;
            ++examinedWithoutProgress;
        }
    }
    return entries;
}

}  // namespace player
