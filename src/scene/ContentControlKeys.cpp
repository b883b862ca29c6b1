#include "ContentControlKeys.h"

#include "Family.h"
#include "KeyRows.h"
#include "PathUtils.h"
#include "SceneContext.h"
#include "SkFlash.h"
#include "SkGif.h"
#include "SkMedia.h"
#include "SkTrackBar.h"
#include "SkTree.h"
#include "SkTreeEx.h"
#include "SystemColors.h"
#include "ValueParsers.h"

namespace player {

namespace {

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
            {"skin", SkinRow()}};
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
            {"bordur", TreeBorderRow()}};
}

const KeyTables& Tables()
{
    static const KeyTables tables = {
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
