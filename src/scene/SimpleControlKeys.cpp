/*
 * Builds the key tables that map each simple control type, such as "button", "label" or
 * "list_box", to its rows. Each row applies a key's value to a control and, for many keys, tells a
 * KeyExaminer which file or object the value names. The rows are made with OnWidget, Typed and
 * TypedInScene, and the helpers here add what only these types need: captions with auto-size, text
 * alignment, flat buttons, item loading and the image strip's arrows and buttons.
 */
#include "SimpleControlKeys.h"

#include "ControlGeometry.h"
#include "KeyRows.h"
#include "NumberText.h"
#include "SceneContext.h"
#include "SkButton.h"
#include "SkCheckBox.h"
#include "SkComboBox.h"
#include "SkHtml.h"
#include "ListImg.h"
#include "ParentPanel.h"
#include "SkLabel.h"
#include "SkListBox.h"
#include "SkPanel.h"
#include "SkRadioButton.h"
#include "SkSpeedButton.h"
#include "SkSpinEdit.h"
#include "SkTrackBar.h"
#include "SystemColors.h"
#include "TextUtils.h"
#include "ThemeObject.h"
#include "ThemeRegistry.h"
#include "ValueParsers.h"

#include <QMenu>
#include <QPushButton>

namespace player {

namespace {

using Row = KeyRow;
using Table = KeyTable;

// A label that sizes itself to its caption.
const char* const kAutoSize = "autoSize";

// Only controls whose autoSize property is true are resized, to their size hint at their current
// position; in these tables only the label's auto_size key sets it.
void FitToCaption(QWidget* control)
{
    if (control->property(kAutoSize).toBool())
        ControlGeometry::Of(control)->SetBounds(QRect(control->pos(), control->sizeHint()));
}

Row CaptionRow()
{
    // Panels take the caption through SetCaption; any other control gets its Qt "text" property
    // set, which on a widget without that property only adds a dynamic property.
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) {
        if (auto* panel = As<TSkPanel>(control))
            panel->SetCaption(value);
        else
            control->setProperty("text", value);
        // Refitting after each caption change lets an auto-sized label grow or shrink with its new
        // text.
        FitToCaption(control);
    });
}

// A key the type accepts that has no effect here: Qt's push buttons cannot wrap their caption.
Row IgnoredRow()
{
    return OnWidget([](SceneContext&, QWidget*, const QString&) {});
}

// As SkinRow, and item 2 is registered with the window's skin holder; the control takes its
// theme when this registered it first.
Row LinkingSkinRow()
{
    return OnWidget(
        [](SceneContext& scene, QWidget* control, const QString& value) {
            // The ordinary skin is applied first; only then is item 2 of the value, the theme
            // file, registered.
            SkinRow().apply(scene, control, value);
            const QString file = PickItem(value, 2);
            if (!scene.Skins().RegisterFile(file))
                return;
            // When no theme is found the sheet is left as it is; when one is found, setStyleSheet
            // replaces the whole sheet, dropping any text-align rule added before.
            if (const ThemeFile* link = scene.Skins().FindLink(file))
                control->setStyleSheet(link->StyleSheet());
        },
        [](KeyExaminer& examiner, const QString& value) { examiner.NamesFile(PickItem(value, 2), FileUse::Optional); });
}

Row TextAlignRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) {
        // Labels take the alignment with vertical centring added. Other controls get a CSS
        // text-align rule appended to their sheet, left taking precedence over right and anything
        // else giving center. Each application appends another rule, and the earlier ones stay in
        // the sheet.
        const Qt::Alignment alignment = ParseAlignment(value);
        if (auto* label = As<QLabel>(control)) {
            label->setAlignment(alignment | Qt::AlignVCenter);
        } else {
            const char* css = alignment & Qt::AlignLeft ? "left" : alignment & Qt::AlignRight ? "right" : "center";
            control->setStyleSheet(control->styleSheet() + QStringLiteral("text-align: %1;").arg(css));
        }
    });
}

Row TransparentRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) {
        // Push buttons become flat and tool buttons auto-raise; any other control ignores the key.
        const bool transparent = ParseBool(value, true);
        if (auto* button = As<QPushButton>(control))
            button->setFlat(transparent);
        else if (auto* tool = As<QToolButton>(control))
            tool->setAutoRaise(transparent);
    });
}

Row CheckRow()
{
    return OnWidget([](SceneContext&, QWidget* control, const QString& value) {
        // Only QAbstractButton descendants are changed; any other widget ignores the key.
        if (auto* button = As<QAbstractButton>(control))
            button->setChecked(ParseBool(value, false));
    });
}

Row LoadRow(FileUse items)
{
    // List boxes and combo boxes load their entries from the named file in the same way; items
    // only tells FileValue which kind of file the value names.
    return OnWidget(
        [](SceneContext&, QWidget* control, const QString& value) {
            if (auto* list = As<TSkListBox>(control))
                list->LoadEntryFile(value);
            else if (auto* combo = As<TSkComboBox>(control))
                combo->LoadEntryFile(value);
        },
        FileValue(items));
}

// 'picture*end picture': the arrow, and what stands in its place at the end of the strip.
Row ArrowRow(QString TListImg::*arrow, QString TListImg::*end)
{
    return Typed<TListImg>(
        [arrow, end](TListImg* s, const QString& v) {
            // Item 1 becomes the arrow and item 2 its end image; both are reported to the examiner
            // as resources.
            s->*arrow = PickItem(v, 1);
            s->*end = PickItem(v, 2);
        },
        [](KeyExaminer& examiner, const QString& v) {
            examiner.NamesFile(PickItem(v, 1), FileUse::Resource);
            examiner.NamesFile(PickItem(v, 2), FileUse::Resource);
        });
}

Row StripButtonRow(void (TListImg::*bind)(TSkButton*))
{
    // The button is looked up among buttons by name; a name that finds none passes a null pointer
    // to the setter, since qobject_cast of null gives null.
    return TypedInScene<TListImg>(
        [bind](SceneContext& scene, TListImg* s, const QString& v) {
            (s->*bind)(qobject_cast<TSkButton*>(scene.FindInFamily(v, Family::Button)));
        },
        ObjectValue({Family::Button}));
}

Table ListImgTable()
{
    return {
        {"anchor", AnchorRow()},
        {"action", ActionRow(true)},
        {"color", Typed<TListImg>([](TListImg* s, const QString& v) { s->SetStripColor(ColorToQColor(ParseColor(v))); },
                                  ColorValue())},
        {"center", Typed<TListImg>([](TListImg* s, const QString& v) { s->Centered = ParseBool(v, false); })},
        {"scroll", Typed<TListImg>([](TListImg* s, const QString& v) { s->SetScrollBar(ParseBool(v, false)); })},
        {"load", Typed<TListImg>([](TListImg* s, const QString& v) { s->LoadStrip(v); }, FileValue(FileUse::Strip))},
        {"next_button", StripButtonRow(&TListImg::SetNextButton)},
        {"prev_button", StripButtonRow(&TListImg::SetPrevButton)},
        {"next_gif", ArrowRow(&TListImg::NextArrow, &TListImg::NextArrowEnd)},
        {"prev_gif", ArrowRow(&TListImg::PrevArrow, &TListImg::PrevArrowEnd)},
    };
}

}  // namespace

const KeyTables& SimpleControlKeyTables()
{
    // A function-local static: the tables are built once, on the first call, and every later call
    // returns the same object. Only "button" and "combo_box" use LinkingSkinRow; the other types
    // with a skin key use plain SkinRow.
    static const KeyTables tables = {
        {"button",
         {{"text_align", TextAlignRow()}, {"transparent", TransparentRow()},
          {"word_wrap", IgnoredRow()},
          {"anchor", AnchorRow()}, {"action", ActionRow()}, {"caption", CaptionRow()}, {"hint", HintRow()},
          {"font", FontRow()}, {"skin", LinkingSkinRow()}}},
        {"sp_button",
         {{"transparent", TransparentRow()}, {"anchor", AnchorRow()}, {"action", ActionRow()}, {"caption", CaptionRow()},
          {"hint", HintRow()},
          {"group", Typed<TSkSpeedButton>([](TSkSpeedButton* b, const QString& v) { b->SetGroupIndex(StrToInt(v)); },
                                          NumberValue())},
          {"down", Typed<TSkSpeedButton>([](TSkSpeedButton* b, const QString& v) { b->SetDown(ParseBool(v, false)); })},
          {"font", FontRow()},
          {"menu", {[](SceneContext& scene, QObject* control, const QString& value) {
                        // The arrow shows even when no menu of that name exists.
                        if (auto* button = As<TSkSpeedButton>(control))
                            button->SetChevronMenu(qobject_cast<QMenu*>(scene.FindInFamily(value, Family::PopMenu)));
                    },
                    ObjectValue({Family::PopMenu})}},
          {"skin", SkinRow()}}},
        {"panel",
         {{"visible_ex", Typed<TSkPanel>([](TSkPanel* p, const QString& v) {
               // Only a true value toggles the panel, and a false one leaves it as it is rather
               // than hiding it; because it toggles, applying true twice brings back the first
               // state.
               if (ParseBool(v, true))
                   p->ToggleShown();
           })},
          {"anchor", AnchorRow()}, {"action", ActionRow()}, {"min_width", MinWidthRow()},
          {"max_width", MaxWidthRow()}, {"min_height", MinHeightRow()},
          {"caption", CaptionRow()}, {"skin", SkinRow()}}},
        {"parent_panel",
         {{"anchor", AnchorRow()}, {"action", ActionRow()}, {"min_width", MinWidthRow()},
          {"min_height", MinHeightRow()},
          {"color", Typed<TParentPanel>([](TParentPanel* p, const QString& v) { p->SetColor(ColorToQColor(ParseColor(v))); },
                                        ColorValue())}}},
        {"split", {{"action", ActionRow()}, {"skin", SkinRow()}}},
        {"track_bar", {{"anchor", AnchorRow()}, {"action", ActionRow()}, {"hint", HintRow()}, {"skin", SkinRow()}}},
        {"label",
         {{"url", Typed<TSkLabel>([](TSkLabel* l, const QString& v) { l->SetLinkLook(ParseBool(v, false)); })},
          {"anchor", AnchorRow()}, {"action", ActionRow()}, {"caption", CaptionRow()}, {"hint", HintRow()},
          {"font", FontRow()}, {"text_align", TextAlignRow()},
          {"html_title", TypedInScene<TSkLabel>(
                             [](SceneContext& scene, TSkLabel* l, const QString& v) {
                                 // A name that finds no HTML view leaves the label unlinked.
                                 if (auto* html = qobject_cast<TSkHtml*>(scene.FindInFamily(v, Family::Html)))
                                     html->SetTitleLabel(l);
                             },
                             ObjectValue({Family::Html}))},
          {"auto_size", Typed<TSkLabel>([](TSkLabel* l, const QString& v) {
               // The property is set before FitToCaption reads it, so turning auto_size on resizes
               // the label at once to its current caption, while turning it off keeps the current
               // size.
               l->setProperty(kAutoSize, ParseBool(v, false));
               FitToCaption(l);
           })},
          {"skin", SkinRow()}}},
        {"list_box",
         {{"anchor", AnchorRow()}, {"action", ActionRow(true)}, {"load", LoadRow(FileUse::ListItems)},
          {"multiselect", Typed<TSkListBox>([](TSkListBox* l, const QString& v) {
               // MultiSelection lets each click toggle an item on its own, without modifier keys;
               // false gives SingleSelection.
               l->setSelectionMode(ParseBool(v, false) ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
           })},
          {"skin", SkinRow()}}},
        {"edit_box", {{"anchor", AnchorRow()}, {"action", ActionRow()}, {"hint", HintRow()}}},
        {"check_box",
         {{"anchor", AnchorRow()}, {"action", ActionRow(true)}, {"hint", HintRow()}, {"caption", CaptionRow()},
          {"check", CheckRow()},
          {"enable_control", Typed<TSkCheckBox>([](TSkCheckBox* c, const QString& v) { c->SetEnableList(v); },
                                                [](KeyExaminer& examiner, const QString& v) {
                                                    // The names are split on ";" and each is reported as
                                                    // an object of any family, looked up only when used;
                                                    // empty pieces, such as one after a trailing ";",
                                                    // are reported too.
                                                    for (const QString& name : v.split(u';'))
                                                        examiner.NamesObject(name, {}, KeyExaminer::Lookup::WhenUsed);
                                                })}}},
        {"r_button",
         {{"anchor", AnchorRow()}, {"action", ActionRow()}, {"hint", HintRow()}, {"caption", CaptionRow()},
          {"check", CheckRow()}}},
        {"progress_bar", {{"anchor", AnchorRow()}, {"hint", HintRow()}}},
        {"spin_edit",
         {{"anchor", AnchorRow()}, {"hint", HintRow()},
          {"max", Typed<TSkSpinEdit>([](TSkSpinEdit* s, const QString& v) { s->SetMaxValue(StrToInt(v)); }, NumberValue())},
          {"min", Typed<TSkSpinEdit>([](TSkSpinEdit* s, const QString& v) { s->SetMinValue(StrToInt(v)); }, NumberValue())},
          {"max_len", Typed<TSkSpinEdit>([](TSkSpinEdit* s, const QString& v) { s->SetMaxLength(StrToInt(v)); },
                                         NumberValue())}}},
        {"combo_box",
         {{"anchor", AnchorRow()}, {"action", ActionRow(true)}, {"load", LoadRow(FileUse::ComboItems)},
          {"read_only", Typed<TSkComboBox>([](TSkComboBox* c, const QString& v) { c->SetReadOnly(ParseBool(v, false)); })},
          {"skin", LinkingSkinRow()}}},
        {"scroll_box", {{"anchor", AnchorRow()}, {"skin", SkinRow()}}},
        {"pic", {{"anchor", AnchorRow()}, {"skin", SkinRow()}}},
        {"list_img", ListImgTable()},
    };
    return tables;
}

}  // namespace player
