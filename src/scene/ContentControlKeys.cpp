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

KeyTable HtmlKeys()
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

const KeyTables& Tables()
{
    static const KeyTables tables = {
        {"html", HtmlKeys()},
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

}  // namespace

bool ContentControlKeys::Has(const QString& type)
{
    return Tables().count(type) > 0;
}

void ContentControlKeys::Apply(QObject* control, const QString& type, const QString& key, const QString& value)
{
    ApplyKeyRow(Tables(), scene_, control, type, key, value);
}

}  // namespace player
