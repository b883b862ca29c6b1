/*
 * Builds the key tables of the content controls: HTML views, trees, images, grids, HTML grids,
 * Flash, GIF and media. Each table maps a key name to a row pairing the routine that applies the
 * value to a control of the expected type with an optional description of the value's kind. Typed
 * rows receive the control and the value; TypedInScene rows also get the scene, so they can look
 * other objects up by name. Small builders share the repeated shapes: links between views and
 * trees, pop-up menus, fonts, colours and table fields. All tables are built once, on first call,
 * and handed out by reference.
 */
#include "ContentControlKeys.h"

#include "DragHook.h"
#include "FontKey.h"
#include "ResourceLoader.h"
#include "Family.h"
#include "HtmlViewer.h"
#include "KeyRows.h"
#include "NumberText.h"
#include "PathUtils.h"
#include "SceneContext.h"
#include "SkFlash.h"
#include "SkGif.h"
#include "SkGrid.h"
#include "SkHtmlGrid.h"
#include "SkImage.h"
#include "SkHtml.h"
#include "SkLabel.h"
#include "SkMedia.h"
#include "SkTrackBar.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "SystemColors.h"
#include "ValueParsers.h"

#include <QMenu>

namespace player {

namespace {

// References from an HTML view to the objects that follow it.
template <typename Linked>
KeyRow HtmlLinkRow(Family family, void (TSkHtml::*link)(Linked*))
{
    // The value is looked up in the given family, cast to the linked type and handed to the setter
    // through the member pointer; a name not found hands the setter a null pointer.
    return TypedInScene<TSkHtml>(
        [family, link](SceneContext& scene, TSkHtml* html, const QString& value) {
            (html->*link)(qobject_cast<Linked*>(scene.FindInFamily(value, family)));
        },
        ObjectValue({family}));
}

// A right click in the target opens the pop-up menu the value names.
void AttachMenu(SceneContext& scene, QWidget* target, const QString& value)
{
    // A value that names no pop-up menu leaves the target's context-menu handling unchanged.
    auto* menu = qobject_cast<QMenu*>(scene.FindInFamily(value, Family::PopMenu));
    if (!menu)
        return;
    // The custom policy makes the widget emit customContextMenuRequested with the click point in
    // its own coordinates, which is mapped to the screen before the menu opens. The menu is the
    // connection's context object, so the connection ends when the menu is destroyed.
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu,
                     [target, menu](const QPoint& point) { menu->popup(target->mapToGlobal(point)); });
}

KeyRow HtmlMenuRow()
{
    // The menu is attached to the inner viewer widget of the HTML control rather than to the
    // control itself.
    return TypedInScene<TSkHtml>(
        [](SceneContext& scene, TSkHtml* html, const QString& value) { AttachMenu(scene, html->Viewer(), value); },
        ObjectValue({Family::PopMenu}));
}

void SetDefaultFont(TSkHtml* html, const std::function<void(QFont&)>& change)
{
    // The default font is read as a copy, changed and written back, so setting the family keeps
    // the size, and setting the size keeps the family.
    QFont font = html->Viewer()->document()->defaultFont();
    change(font);
    html->Viewer()->document()->setDefaultFont(font);
}

KeyRow HtmlFontNameRow()
{
    return Typed<TSkHtml>([](TSkHtml* h, const QString& v) { SetDefaultFont(h, [&](QFont& f) { f.setFamily(v); }); });
}

KeyRow HtmlFontSizeRow()
{
    return Typed<TSkHtml>(
        [](TSkHtml* h, const QString& v) {
            // The size is converted before the font is touched, so a non-number fails and leaves
            // the font as it was.
            const int size = StrToInt(v);
            SetDefaultFont(h, [size](QFont& f) { f.setPointSize(size); });
        },
        NumberValue());
}

KeyTable HtmlTable()
{
    // "move_cursor" switches the view's drag scrolling. "move" binds a drag hook between the
    // viewport and the scene's form, and only when the value is true.
    return {
        {"anchor", AnchorRow()},
        {"action", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->ActionPrefix = v; })},
        {"move_cursor", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->SetDragScroll(ParseBool(v, false)); })},
        {"load", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->LoadFromFile(v); }, FileValue(FileUse::Page))},
        {"menu", HtmlMenuRow()},
        {"link_tree_ex", HtmlLinkRow(Family::TreeEx, &TSkHtml::SetLinkedTreeEx)},
        {"link_tree", HtmlLinkRow(Family::Tree, &TSkHtml::SetLinkedTree)},
        {"label_title", HtmlLinkRow(Family::Label, &TSkHtml::SetTitleLabel)},
        {"font_name", HtmlFontNameRow()},
        {"font_size", HtmlFontSizeRow()},
        {"move", TypedInScene<TSkHtml>([](SceneContext& scene, TSkHtml* h, const QString& v) {
             if (ParseBool(v, false))
                 DragHook::Bind(h->Viewer()->viewport(), scene.Form());
         })},
    };
}

// The same link as the view's own key, made from the tree's side.
template <typename Tree>
KeyRow TreeLinkRow(void (TSkHtml::*link)(Tree*))
{
    // The tree's link_html key calls the same setter, passing the view found by name and this
    // tree, so either side may declare the link.
    return TypedInScene<Tree>(
        [link](SceneContext& scene, Tree* tree, const QString& value) {
            if (auto* html = qobject_cast<TSkHtml*>(scene.FindInFamily(value, Family::Html)))
                (html->*link)(tree);
        },
        ObjectValue({Family::Html}));
}

using ColorPart = ItemFileTree::ColorPart;

KeyRow TreeColorRow(ColorPart part)
{
    // The colour text is parsed, converted to a QColor and stored for the given part, so one
    // builder serves every colour key of both tree tables.
    return Typed<ItemFileTree>([part](ItemFileTree* t, const QString& v) { t->SetColor(part, ColorToQColor(ParseColor(v))); },
                               ColorValue());
}

// Words other than the true and false ones keep the border.
KeyRow TreeBorderRow()
{
    return Typed<ItemFileTree>([](ItemFileTree* t, const QString& v) { t->SetBorder(ParseBool(v, true)); });
}

KeyTable TreeTable()
{
    return {{"min_width", MinWidthRow()},
            {"min_height", MinHeightRow()},
            {"max_width", MaxWidthRow()},
            {"max_height", MaxHeightRow()},
            {"anchor", AnchorRow()},
            {"action", ActionRow(true)},
            {"load", Typed<TSkTree>([](TSkTree* t, const QString& v) { t->LoadItems(v); }, FileValue(FileUse::TreeItems))},
            {"bordur", TreeBorderRow()},
            {"open_block", Typed<TSkTree>([](TSkTree* t, const QString& v) { t->SetOpenBlock(ParseBool(v, false)); })},
            {"color", TreeColorRow(ColorPart::Background)},
            {"color_font", TreeColorRow(ColorPart::Text)},
            {"skin", SkinRow()},
            {"link_html", TreeLinkRow<TSkTree>(&TSkHtml::SetLinkedTree)}};
}

KeyTable TreeExTable()
{
    return {{"anchor", AnchorRow()},
            {"action", ActionRow(true)},
            {"load", Typed<TSkTreeEx>([](TSkTreeEx* t, const QString& v) { t->LoadItems(v); }, FileValue(FileUse::TreeItems))},
            {"min_width", MinWidthRow()},
            {"min_height", MinHeightRow()},
            {"color_bg", TreeColorRow(ColorPart::Background)},
            {"color_bg_select", TreeColorRow(ColorPart::SelectedBackground)},
            {"color_text", TreeColorRow(ColorPart::Text)},
            {"color_text_select", TreeColorRow(ColorPart::SelectedText)},
            {"color_track", TreeColorRow(ColorPart::HotBackground)},
            {"color_scroll", TreeColorRow(ColorPart::ScrollBars)},
            {"check", Typed<TSkTreeEx>([](TSkTreeEx* t, const QString& v) { t->SetShowCheckboxes(ParseBool(v, true)); })},
            {"bordur", TreeBorderRow()},
            {"link_html", TreeLinkRow<TSkTreeEx>(&TSkHtml::SetLinkedTreeEx)}};
}

// Fixes the control type of image rows, so each lambda gets a TSkImage directly.
KeyRow ImageRow(std::function<void(TSkImage*, const QString&)> apply, Examine examine = {})
{
    return Typed<TSkImage>(std::move(apply), std::move(examine));
}

KeyTable ImageTable()
{
    return {{"action", ActionRow()},
            {"anchor", AnchorRow()},
            {"load", ImageRow([](TSkImage* i, const QString& v) { i->LoadPicture(v); }, FileValue(FileUse::Resource))},
            {"scale", ImageRow([](TSkImage* i, const QString& v) { i->SetScale(ParseBool(v, false)); })},
            {"max_scale", ImageRow([](TSkImage* i, const QString& v) { i->MaxScale = StrToInt(v) / 100.0; }, NumberValue())},
            {"min_scale", ImageRow([](TSkImage* i, const QString& v) { i->MinScale = StrToInt(v) / 100.0; }, NumberValue())},
            {"menu", TypedInScene<TSkImage>([](SceneContext& scene, TSkImage* i, const QString& v) { AttachMenu(scene, i, v); },
                                            ObjectValue({Family::PopMenu}))},
            {"center", ImageRow([](TSkImage* i, const QString& v) {
                 // The image is repainted at once so the new centring shows.
                 i->Center = ParseBool(v, false);
                 i->update();
             })},
            {"move", TypedInScene<TSkImage>([](SceneContext& scene, TSkImage* i, const QString& v) {
                 if (ParseBool(v, false))
                     DragHook::Bind(i, scene.Form());
             })}};
}

KeyRow GridRow(std::function<void(TSkGrid*, const QString&)> apply, Examine examine = {})
{
    return Typed<TSkGrid>(std::move(apply), std::move(examine));
}

// A colour key of the grid also switches its striped drawing on.
KeyRow GridColorRow(std::optional<QColor> TSkGrid::*color)
{
    // Each colour key stores its optional colour, switches custom drawing on and repaints the
    // viewport.
    return GridRow([color](TSkGrid* g, const QString& v) {
        g->*color = ColorToQColor(ParseColor(v));
        g->SetCustomDraw(true);
        g->viewport()->update();
    }, ColorValue());
}

KeyRow GridFontRow(QFont TSkGrid::*font, QColor TSkGrid::*textColor)
{
    return GridRow([font, textColor](TSkGrid* g, const QString& v) {
        // One value fills both the font and its text colour, and the grid is repainted.
        ParseFontKey(g->*font, g->*textColor, v);
        g->viewport()->update();
    }, FontValue());
}

KeyTable GridTable()
{
    return {{"anchor", AnchorRow()},
            {"action", ActionRow()},
            {"font_fix", GridFontRow(&TSkGrid::FixedFont, &TSkGrid::FixedTextColor)},
            {"font_cell", GridFontRow(&TSkGrid::CellFont, &TSkGrid::CellTextColor)},
            {"color_noteven", GridColorRow(&TSkGrid::OddColor)},
            {"color_even", GridColorRow(&TSkGrid::EvenColor)},
            {"color_fix", GridColorRow(&TSkGrid::FixedColor)},
            {"draw_line", GridRow([](TSkGrid* g, const QString& v) { g->StripeByRows = ParseBool(v, false); })},
            {"width_fix", GridRow([](TSkGrid* g, const QString& v) { g->SetFixedWidth(StrToInt(v)); }, NumberValue())},
            {"width_cell", GridRow([](TSkGrid* g, const QString& v) { g->SetCellWidth(StrToInt(v)); }, NumberValue())},
            {"skin", SkinRow()}};
}

// A change of the HTML grid's table, shown at once unless the scene holds the drawing back.
KeyRow TableRow(std::function<void(HtmlTableModel&, const QString&)> apply, Examine examine = {})
{
    return Typed<TskHtmlGrid>(
        [apply](TskHtmlGrid* g, const QString& v) {
            // The model is changed first, then ShowTable is called so the grid displays the new
            // table.
            apply(g->Table(), v);
            g->ShowTable();
        },
        std::move(examine));
}

KeyRow TableNumberRow(int HtmlTableModel::*field)
{
    // For example, "width_table 600" stores 600 in TableWidth before the table is shown again.
    return TableRow([field](HtmlTableModel& t, const QString& v) { t.*field = StrToInt(v); }, NumberValue());
}

KeyRow TableTextRow(QString HtmlTableModel::*field)
{
    return TableRow([field](HtmlTableModel& t, const QString& v) { t.*field = v; });
}

KeyTable HtmlGridTable()
{
    return {{"anchor", AnchorRow()},
            {"width_table", TableNumberRow(&HtmlTableModel::TableWidth)},
            {"height_table", TableNumberRow(&HtmlTableModel::TableHeight)},
            {"center", Typed<TskHtmlGrid>([](TskHtmlGrid* g, const QString& v) {
                 // Centring is stored and the table shown again, like the model keys.
                 g->Centred = ParseBool(v, false);
                 g->ShowTable();
             })},
            {"load", Typed<TskHtmlGrid>([](TskHtmlGrid* g, const QString& v) { g->LoadGrid(GetData(v)); },
                                        FileValue(FileUse::Resource))},
            {"line", TableRow([](HtmlTableModel& t, const QString& v) { t.SetRowCount(StrToInt(v)); }, NumberValue())},
            {"row", TableRow([](HtmlTableModel& t, const QString& v) { t.SetColCount(StrToInt(v)); }, NumberValue())},
            {"color_bordur", TableTextRow(&HtmlTableModel::BorderColor)},
            {"color_even", TableTextRow(&HtmlTableModel::EvenColor)},
            {"color_noteven", TableTextRow(&HtmlTableModel::OddColor)},
            {"color_line", TableRow([](HtmlTableModel& t, const QString& v) { t.StripeByRows = ParseBool(v, true); })},
            {"size_bordur", TableNumberRow(&HtmlTableModel::CellSpacing)},
            {"font_name", HtmlFontNameRow()},
            {"font_size", HtmlFontSizeRow()},
            {"width_one_row", TableNumberRow(&HtmlTableModel::FirstColumnWidth)},
            {"width_row", TableNumberRow(&HtmlTableModel::ColumnWidth)}};
}

}  // namespace

const KeyTables& ContentControlKeyTables()
{
    // Built on the first call and kept for the program's life; the keys of each kind are looked up
    // in these tables.
    static const KeyTables tables = {
        {"html", HtmlTable()},
        {"flash",
         {{"anchor", AnchorRow()},
          {"track_bar", {[](SceneContext& scene, QObject* control, const QString& value) {
                             // The track bar is found by name in its family and bound to the
                             // movie.
                             if (auto* flash = As<TSkFlash>(control))
                                 flash->BindTrackBar(qobject_cast<TSkTrackBar*>(scene.FindInFamily(value, Family::TrackBar)));
                         },
                         ObjectValue({Family::TrackBar})}},
          {"load", Typed<TSkFlash>(
                       [](TSkFlash* f, const QString& v) {
                           // The value goes through ProgramPath before the movie is opened, and
                           // playback starts right after.
                           f->OpenMovie(ProgramPath(v));
                           f->Play();
                       },
                       FileValue(FileUse::Movie))}}},
        {"tree", TreeTable()},
        {"image", ImageTable()},
        {"grid", GridTable()},
        {"html_grid", HtmlGridTable()},
        {"tree_ex", TreeExTable()},
        {"gif", {{"anchor", AnchorRow()},
                 {"load", Typed<TSkGif>([](TSkGif* g, const QString& v) { g->LoadGif(v); }, FileValue(FileUse::Resource))}}},
        {"media",
         {{"load", Typed<TSkMedia>([](TSkMedia* m, const QString& v) { m->LoadFile(ProgramFolder() + v); },
                                   FileValue(FileUse::Loose))},
          {"track_bar", {[](SceneContext& scene, QObject* control, const QString& value) {
                             // The track bar named by the value is bound to the media control the
                             // same way as for Flash.
                             if (auto* media = As<TSkMedia>(control))
                                 media->BindTrackBar(qobject_cast<TSkTrackBar*>(scene.FindInFamily(value, Family::TrackBar)));
                         },
                         ObjectValue({Family::TrackBar})}}}},
    };
    return tables;
}

}  // namespace player
