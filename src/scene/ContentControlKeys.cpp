#include "ContentControlKeys.h"

#include "DragHook.h"
#include "Family.h"
#include "HtmlViewer.h"
#include "KeyRows.h"
#include "NumberText.h"
#include "PathUtils.h"
#include "SceneContext.h"
#include "SkFlash.h"
#include "SkGif.h"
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
    return TypedInScene<TSkHtml>([family, link](SceneContext& scene, TSkHtml* html, const QString& value) {
        (html->*link)(qobject_cast<Linked*>(scene.FindInFamily(value, family)));
    });
}

KeyRow HtmlMenuRow()
{
    return TypedInScene<TSkHtml>([](SceneContext& scene, TSkHtml* html, const QString& value) {
        auto* menu = qobject_cast<QMenu*>(scene.FindInFamily(value, Family::PopMenu));
        if (!menu)
            return;
        QWidget* page = html->Viewer();
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(page, &QWidget::customContextMenuRequested, menu,
                         [page, menu](const QPoint& point) { menu->popup(page->mapToGlobal(point)); });
    });
}

KeyTable HtmlTable()
{
    return {
        {"anchor", AnchorRow()},
        {"action", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->ActionPrefix = v; })},
        {"move_cursor", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->SetDragScroll(ParseBool(v, false)); })},
        {"load", Typed<TSkHtml>([](TSkHtml* h, const QString& v) { h->LoadFromFile(v); })},
        {"menu", HtmlMenuRow()},
        {"link_tree_ex", HtmlLinkRow(Family::TreeEx, &TSkHtml::SetLinkedTreeEx)},
        {"link_tree", HtmlLinkRow(Family::Tree, &TSkHtml::SetLinkedTree)},
        {"label_title", HtmlLinkRow(Family::Label, &TSkHtml::SetTitleLabel)},
        {"font_name", Typed<TSkHtml>([](TSkHtml* h, const QString& v) {
             QFont font = h->Viewer()->document()->defaultFont();
             font.setFamily(v);
             h->Viewer()->document()->setDefaultFont(font);
         })},
        {"font_size", Typed<TSkHtml>([](TSkHtml* h, const QString& v) {
             QFont font = h->Viewer()->document()->defaultFont();
             font.setPointSize(StrToInt(v));
             h->Viewer()->document()->setDefaultFont(font);
         })},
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
    return TypedInScene<Tree>([link](SceneContext& scene, Tree* tree, const QString& value) {
        if (auto* html = qobject_cast<TSkHtml*>(scene.FindInFamily(value, Family::Html)))
            (html->*link)(tree);
    });
}

using ColorPart = ItemFileTree::ColorPart;

KeyRow TreeColorRow(ColorPart part)
{
    return Typed<ItemFileTree>([part](ItemFileTree* t, const QString& v) { t->SetColor(part, ColorToQColor(ParseColor(v))); });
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
            {"action", ActionRow()},
            {"load", Typed<TSkTree>([](TSkTree* t, const QString& v) { t->LoadItems(v); })},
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
            {"action", ActionRow()},
            {"load", Typed<TSkTreeEx>([](TSkTreeEx* t, const QString& v) { t->LoadItems(v); })},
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

}  // namespace

const KeyTables& ContentControlKeyTables()
{
    static const KeyTables tables = {
        {"html", HtmlTable()},
        {"flash",
         {{"anchor", AnchorRow()},
          {"track_bar", {[](SceneContext& scene, QObject* control, const QString& value) {
               if (auto* flash = As<TSkFlash>(control))
                   flash->BindTrackBar(qobject_cast<TSkTrackBar*>(scene.FindInFamily(value, Family::TrackBar)));
           }}},
          {"load", Typed<TSkFlash>([](TSkFlash* f, const QString& v) {
               f->OpenMovie(ProgramPath(v));
               f->Play();
           })}}},
        {"tree", TreeTable()},
        {"tree_ex", TreeExTable()},
        {"gif", {{"anchor", AnchorRow()}, {"load", Typed<TSkGif>([](TSkGif* g, const QString& v) { g->LoadGif(v); })}}},
        {"media",
         {{"load", Typed<TSkMedia>([](TSkMedia* m, const QString& v) { m->LoadFile(ProgramFolder() + v); })},
          {"track_bar", {[](SceneContext& scene, QObject* control, const QString& value) {
               if (auto* media = As<TSkMedia>(control))
                   media->BindTrackBar(qobject_cast<TSkTrackBar*>(scene.FindInFamily(value, Family::TrackBar)));
           }}}}},
    };
    return tables;
}

}  // namespace player
