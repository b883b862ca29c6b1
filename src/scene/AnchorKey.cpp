#include "AnchorKey.h"

#include "ControlGeometry.h"
#include "Coordinates.h"
#include "NumberText.h"
#include "ParentPanel.h"
#include "SkPanel.h"

#include <QWidget>
#include <array>
#include <optional>

namespace player {

namespace {

using Anchor = ControlGeometry::Anchor;

// The four fields: the text before each of the first three spaces, then the text before the
// fourth space (or all that is left).
std::array<QString, 4> Fields(const QString& value)
{
    std::array<QString, 4> fields;
    QString rest = value;
    for (QString& field : fields) {
        const qsizetype space = rest.indexOf(u' ');
        field = space < 0 ? rest : rest.left(space);
        rest = space < 0 ? QString() : rest.mid(space + 1);
    }
    return fields;
}

std::optional<int> Edge(const QString& field)
{
    if (field == QLatin1String("*"))
        return std::nullopt;
    return StrToInt(field);
}

// In 64 bits: edge distances of any 32-bit value cannot overflow here; ClampedRect saturates.
struct Span {
    qint64 start;
    qint64 end;
};

// One direction: the near and far edge distances, the parent's length and the control's own.
Span Place(std::optional<int> nearEdge, std::optional<int> farEdge, qint64 parentLength, qint64 start, qint64 length)
{
    if (!nearEdge && !farEdge)
        return {start, start + length};
    const qint64 from = nearEdge ? *nearEdge : parentLength - *farEdge - length;
    const qint64 to = farEdge ? parentLength - *farEdge : *nearEdge + length;
    return {from, to};
}

}  // namespace

void ApplyAnchor(QWidget* control, const QString& value)
{
    const auto [left, top, right, bottom] = AnchorEdges(value);
    const QWidget* parent = control->parentWidget();
    const QSize client = parent ? parent->contentsRect().size() : QSize();

    ControlGeometry* geometry = ControlGeometry::Of(control);
    ControlGeometry::Anchors anchors = geometry->GetAnchors();
    if (left)
        anchors |= Anchor::Left;
    if (right)
        anchors |= Anchor::Right;
    if (top)
        anchors |= Anchor::Top;
    if (bottom)
        anchors |= Anchor::Bottom;

    auto* panel = qobject_cast<TSkPanel*>(control);
    if (!left && !right && panel)
        panel->SetCenterH(true);
    if (!top && !bottom && panel)
        panel->SetCenterV(true);
    auto* parentPanel = qobject_cast<TParentPanel*>(control);
    if (!left && !right && parentPanel)
        parentPanel->SetCenterH(true);
    if (!top && !bottom && parentPanel)
        parentPanel->SetCenterV(true);
    const Span x = Place(left, right, client.width(), control->x(), control->width());
    const Span y = Place(top, bottom, client.height(), control->y(), control->height());
    geometry->SetBounds(ClampedRect(x.start, y.start, x.end - x.start, y.end - y.start));
    geometry->SetAnchors(anchors);
}

std::array<std::optional<int>, 4> AnchorEdges(const QString& value)
{
    const auto fields = Fields(value);
    return {Edge(fields[0]), Edge(fields[1]), Edge(fields[2]), Edge(fields[3])};
}

}  // namespace player
