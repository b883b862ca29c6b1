#include "ContentControlKeys.h"

#include "Family.h"
#include "KeyRows.h"
#include "PathUtils.h"
#include "SceneContext.h"
#include "SkFlash.h"
#include "SkGif.h"
#include "SkMedia.h"
#include "SkTrackBar.h"

namespace player {

namespace {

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
