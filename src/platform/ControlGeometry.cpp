/*
 * Keeps the layout rules of each widget in a ControlGeometry object that is a child of that
 * widget. A docked control is placed by its parent's Arrange, edge by edge, inside the room left
 * over by the controls docked before it. A control that is not docked follows its anchors: the
 * rule and parent client size recorded by RecordAnchorReference are scaled to the parent's current
 * size. An event filter on the control turns outside moves, resizes, parent changes and show/hide
 * into re-recording or re-arranging. The placing_ flag marks changes made by this code, and the
 * arranging_ flag stops Arrange from running again while it is already running.
 */
#include "ControlGeometry.h"

#include "Coordinates.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <utility>

namespace player {

namespace {

using Anchor = ControlGeometry::Anchor;
using Anchors = ControlGeometry::Anchors;

// The anchors a control gets with each alignment: the edges it is docked against.
Anchors NaturalAnchors(Align align)
{
    // None and Custom fall through to Left|Top, the anchors that RecordAnchorReference treats as
    // having nothing to follow.
    switch (align) {
    case Align::Top:
        return {Anchor::Left, Anchor::Top, Anchor::Right};
    case Align::Bottom:
        return {Anchor::Left, Anchor::Right, Anchor::Bottom};
    case Align::Left:
        return {Anchor::Left, Anchor::Top, Anchor::Bottom};
    case Align::Right:
        return {Anchor::Right, Anchor::Top, Anchor::Bottom};
    case Align::Client:
        return {Anchor::Left, Anchor::Top, Anchor::Right, Anchor::Bottom};
    case Align::None:
    case Align::Custom:
        break;
    }
    return {Anchor::Left, Anchor::Top};
}

// A limit of 0 or less means no limit. The maximum is applied before the minimum, so the minimum
// wins when they conflict: a length of 50 with minimum 80 and maximum 60 becomes 60, then 80.
int ClampLength(int length, int minimum, int maximum)
{
    if (maximum > 0)
        length = std::min(length, maximum);
    if (minimum > 0)
        length = std::max(length, minimum);
    return std::max(length, 0);
}

// What the anchors of one axis keep of a control at `start` (relative to the parent's client
// area) with `length`.
int AxisRule(bool nearEdge, bool farEdge, int start, int length)
{
    // Both edges keep the length, the far edge alone keeps the start, and anything else keeps the
    // centre. For a control at 40 with length 100: both edges give 100, Right alone gives 40, and
    // no horizontal anchor gives 90.
    if (farEdge)
        return nearEdge ? length : start;
    return ClampCoordinate(qint64(start) + length / 2);
}

// The control's new start and length on one axis once the parent's client length went from
// `referenceLength` to `parentLength`; in 64 bits, the caller clamps.
std::pair<qint64, qint64> FollowAxis(bool nearEdge, bool farEdge, int rule, int referenceLength,
                                     int parentLength, int start, int length)
{
    const qint64 growth = qint64(parentLength) - referenceLength;
    // Both edges: the length grows with the parent. A width of 100 under a parent that went from
    // 400 to 500 becomes 200, because the rule holds the length.
    if (nearEdge && farEdge)
        return {start, rule + growth};
    if (farEdge)
        return {rule + growth, length};
    // The centre is scaled in proportion. A centre of 200 with a reference of 400 and a parent of
    // 600 becomes 300, and with a length of 50 the start becomes 275. The reference is never 0,
    // because FollowAnchors returns on an empty reference size.
    if (!nearEdge) {
        const double centre = double(rule) * parentLength / referenceLength;
        return {ClampCoordinate(std::llround(centre)) - length / 2, length};
    }
    return {start, length};
}

// One edge of the docking space moved by a control's thickness.
int Moved(int edge, qint64 by)
{
    // The sum is computed in 64 bits and passed through ClampCoordinate, so a thick control cannot
    // push the edge past the coordinate range.
    return ClampCoordinate(edge + by);
}

}  // namespace

// As a child of the control it lives and dies with it, and Find locates it among the control's
// direct children.
ControlGeometry::ControlGeometry(QWidget* control) : QObject(control), control_(control)
{
    control->installEventFilter(this);
}

ControlGeometry* ControlGeometry::Of(QWidget* control)
{
    if (ControlGeometry* existing = Find(control))
        return existing;
    return new ControlGeometry(control);
}

ControlGeometry* ControlGeometry::Find(const QWidget* control)
{
    return control->findChild<ControlGeometry*>(QString(), Qt::FindDirectChildrenOnly);
}

Align ControlGeometry::GetAlign() const
{
    return align_;
}

void ControlGeometry::SetAlign(Align align)
{
    // Setting the same alignment again still re-arranges the parent, but without naming a newly
    // docked control.
    const bool changed = align != align_;
    if (changed) {
        align_ = align;
        SetAnchors(NaturalAnchors(align));
    }
    // The control named here sorts last on its edge (false sorts before true), so a control that
    // was just docked goes innermost.
    RealignParent(changed ? control_ : nullptr);
}

ControlGeometry::Anchors ControlGeometry::GetAnchors() const
{
    return anchors_;
}

void ControlGeometry::SetAnchors(Anchors anchors)
{
    anchors_ = anchors;
    RecordAnchorReference();
}

void ControlGeometry::SetConstraints(const Constraints& constraints)
{
    constraints_ = constraints;
    // The current geometry is applied again so the new limits take effect at once.
    SetBounds(control_->geometry());
}

void ControlGeometry::SetBounds(const QRect& bounds)
{
    Place(bounds);
    RecordAnchorReference();
    // For a docked control the parent's arrangement decides the final place; it keeps only the
    // thickness set here, such as the height of a Top control.
    if (Docked())
        RealignParent(nullptr);
}

void ControlGeometry::SetLeft(int left)
{
    SetBounds(ClampedRect(left, control_->y(), control_->width(), control_->height()));
}

void ControlGeometry::SetTop(int top)
{
    SetBounds(ClampedRect(control_->x(), top, control_->width(), control_->height()));
}

void ControlGeometry::SetWidth(int width)
{
    SetBounds(ClampedRect(control_->x(), control_->y(), width, control_->height()));
}

void ControlGeometry::SetHeight(int height)
{
    SetBounds(ClampedRect(control_->x(), control_->y(), control_->width(), height));
}

void ControlGeometry::Realign()
{
    Arrange(nullptr);
}

bool ControlGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // Changes made through Place are skipped, so only outside changes re-record. An outside
        // resize first re-arranges this control's own children.
        if (!placing_) {
            Realign();
            ChangedFromOutside();
        }
        break;
    case QEvent::Move:
        if (!placing_)
            ChangedFromOutside();
        break;
    case QEvent::ParentChange:
        ChangedFromOutside();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (Docked())
            RealignParent(nullptr);
        break;
    // A child leaving gives its docked room back to the others.
    case QEvent::ChildRemoved:
        Realign();
        break;
    default:
        break;
    }
    return false;
}

QWidget* ControlGeometry::Container() const
{
    // A window has no container: it is not laid out inside another widget's client area.
    return control_->isWindow() ? nullptr : control_->parentWidget();
}

bool ControlGeometry::Docked() const
{
    return align_ != Align::None && align_ != Align::Custom;
}

std::vector<ControlGeometry*> ControlGeometry::ChildGeometries() const
{
    std::vector<ControlGeometry*> geometries;
    for (QObject* child : control_->children()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        // Child windows and children without a geometry object take no part in the arrangement.
        if (widget && !widget->isWindow())
            if (ControlGeometry* geometry = Find(widget))
                geometries.push_back(geometry);
    }
    return geometries;
}

std::vector<ControlGeometry*> ControlGeometry::DockedTo(Align edge,
                                                       const std::vector<ControlGeometry*>& children,
                                                       const QWidget* newlyDocked)
{
    std::vector<ControlGeometry*> docked;
    std::copy_if(children.begin(), children.end(), std::back_inserter(docked),
                 [edge](const ControlGeometry* child) { return child->align_ == edge; });
    // Controls are ordered by (is newly docked, position): two Top controls at y 0 and y 30 dock
    // in that order, and a newly docked one at y 0 still comes after both.
    const auto order = [newlyDocked](const ControlGeometry* child) {
        return std::pair(child->control_ == newlyDocked, child->DockingPosition());
    };
    std::stable_sort(docked.begin(), docked.end(),
                     [&order](const ControlGeometry* a, const ControlGeometry* b) {
                         return order(a) < order(b);
                     });
    return docked;
}

void ControlGeometry::Arrange(const QWidget* newlyDocked)
{
    // Placing children can send events that lead back here; the flag makes such re-entry return at
    // once.
    if (arranging_)
        return;
    const QScopedValueRollback<bool> arranging(arranging_, true);
    const std::vector<ControlGeometry*> children = ChildGeometries();
    QRect space = control_->contentsRect();
    // Top and bottom take the full width first, left and right fill the height that is left, and
    // Client takes whatever remains.
    for (Align edge : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client})
        for (ControlGeometry* child : DockedTo(edge, children, newlyDocked))
            child->Dock(space);
    // Anchored controls are placed only after docking, from the parent's client area.
    for (ControlGeometry* child : children)
        if (!child->Docked())
            child->FollowAnchors();
}

void ControlGeometry::RealignParent(const QWidget* newlyDocked)
{
    if (QWidget* parent = Container())
        Of(parent)->Arrange(newlyDocked);
}

// Where the control stands on its edge, smaller meaning further out.
int ControlGeometry::DockingPosition() const
{
    const QRect bounds = control_->geometry();
    switch (align_) {
    case Align::Top:
        return bounds.top();
    case Align::Bottom:
        // Bottom and right positions are negated, so the control closer to its edge, further out,
        // sorts first.
        return -bounds.bottom();
    case Align::Left:
        return bounds.left();
    case Align::Right:
        return -bounds.right();
    default:
        return 0;
    }
}

// The bounds the control gets when docked into what is left of the parent's client area: the
// whole length of its edge, its own thickness (or all of both for a client control).
QRect ControlGeometry::DockTarget(const QRect& space) const
{
    const bool acrossWidth = align_ == Align::Top || align_ == Align::Bottom;
    const bool acrossHeight = align_ == Align::Left || align_ == Align::Right;
    // If earlier controls used up the space, so that its width is negative, the control keeps its
    // own width. In space (0,0,300,200), a Right control 50 wide gets left 250, top 0 and height
    // 200.
    const int width = acrossHeight || space.width() < 0 ? control_->width() : space.width();
    const int height = acrossWidth || space.height() < 0 ? control_->height() : space.height();
    const int left = align_ == Align::Right ? space.right() + 1 - width : space.left();
    const int top = align_ == Align::Bottom ? space.bottom() + 1 - height : space.top();
    return QRect(left, top, width, height);
}

// Places the control on its edge of `space` and takes the room it covers, if it is shown.
void ControlGeometry::Dock(QRect& space)
{
    Place(DockTarget(space));
    // A hidden control is still placed, but it leaves the space to the others.
    if (control_->isHidden())
        return;
    switch (align_) {
    case Align::Top:
        // For example, space with top 0 and a 30-pixel Top control leaves space starting at 30.
        space.setTop(Moved(space.top(), control_->height()));
        break;
    case Align::Bottom:
        space.setBottom(Moved(space.bottom(), -qint64(control_->height())));
        break;
    case Align::Left:
        space.setLeft(Moved(space.left(), control_->width()));
        break;
    case Align::Right:
        space.setRight(Moved(space.right(), -qint64(control_->width())));
        break;
    default:
        break;
    }
}

void ControlGeometry::FollowAnchors()
{
    // The reference size is empty when there was no parent, when the anchors were Left|Top, or
    // when the client area was empty at record time.
    if (referenceSize_.isEmpty())
        return;
    const QRect client = Container()->contentsRect();
    // The rule was recorded relative to the client area's corner, so it is measured the same way
    // here, and the result is moved back by client.left() and client.top().
    const QRect bounds = control_->geometry().translated(-client.topLeft());
    const auto [left, width] =
        FollowAxis(anchors_.testFlag(Anchor::Left), anchors_.testFlag(Anchor::Right), anchorRule_.x(),
                   referenceSize_.width(), client.width(), bounds.left(), bounds.width());
    const auto [top, height] =
        FollowAxis(anchors_.testFlag(Anchor::Top), anchors_.testFlag(Anchor::Bottom), anchorRule_.y(),
                   referenceSize_.height(), client.height(), bounds.top(), bounds.height());
    Place(ClampedRect(left + client.left(), top + client.top(), width, height));
}

void ControlGeometry::RecordAnchorReference()
{
    // Clearing first means every early return leaves nothing to follow.
    referenceSize_ = QSize();
    QWidget* parent = Container();
    if (!parent || anchors_ == Anchors{Anchor::Left, Anchor::Top})
        return;
    const QRect client = parent->contentsRect();
    if (client.isEmpty())
        return;
    const QRect bounds = control_->geometry().translated(-client.topLeft());
    anchorRule_ = QPoint(
        AxisRule(anchors_.testFlag(Anchor::Left), anchors_.testFlag(Anchor::Right), bounds.left(),
                 bounds.width()),
        AxisRule(anchors_.testFlag(Anchor::Top), anchors_.testFlag(Anchor::Bottom), bounds.top(),
                 bounds.height()));
    referenceSize_ = client.size();
    // Creating the parent's geometry object installs its event filter, so a parent resize calls
    // Realign, then Arrange, then FollowAnchors for this control.
    Of(parent);  // so that the parent's resizes reach the anchors
}

// Other code moved, resized or re-parented the control: a docked control takes its place in the
// parent's docking again, any other measures its anchors anew.
void ControlGeometry::ChangedFromOutside()
{
    if (Docked())
        RealignParent(nullptr);
    else
        RecordAnchorReference();
}

// Sets the control's bounds without taking it for a change from outside; its own children are
// re-arranged when its size changed.
void ControlGeometry::Place(const QRect& bounds)
{
    // The size is taken before the change so that a pure move does not re-arrange the children.
    const QSize before = control_->size();
    {
        const QScopedValueRollback<bool> placing(placing_, true);
        const QSize size = Clamp(bounds.size());
        control_->setGeometry(ClampedRect(bounds.left(), bounds.top(), size.width(), size.height()));
    }
    if (control_->size() != before)
        Realign();
}

QSize ControlGeometry::Clamp(const QSize& size) const
{
    return QSize(ClampLength(size.width(), constraints_.minWidth, constraints_.maxWidth),
                 ClampLength(size.height(), constraints_.minHeight, constraints_.maxHeight));
}

}  // namespace player
