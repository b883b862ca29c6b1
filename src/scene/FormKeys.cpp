/*
 * Holds the form object's key table: each lower-case key maps to a row with an apply function and
 * an optional examine function. Apply runs the row against the window or the scene. Examine runs
 * only the examiner part, so a course can be checked without a window. OnForm and OnSettings adapt
 * narrower functions to the row's common signature. The table is a function-local static, built
 * once on first use and shared by every FormKeys.
 */
#include "FormKeys.h"

#include "AppError.h"
#include "Coordinates.h"
#include "FontKey.h"
#include "FormSettings.h"
#include "KeyExaminer.h"
#include "NumberText.h"
#include "PathUtils.h"
#include "SceneContext.h"
#include "SkForm.h"
#include "SkinForm.h"
#include "SystemColors.h"
#include "TextUtils.h"
#include "ThemeRegistry.h"
#include "ValueParsers.h"

#include <QApplication>
#include <QIcon>
#include <QToolTip>
#include <functional>
#include <map>

namespace player {

// What one form key does.
struct FormKeys::Row {
    // Receives both the scene and the window for every key; the helpers below drop whichever part
    // a key ignores.
    std::function<void(SceneContext&, TSkForm&, const QString&)> apply;
    // Empty for keys whose value is plain text; Examine then does nothing for them.
    player::Examine examine = {};
};

namespace {

using Row = FormKeys::Row;

// A row that only touches the window.
Row OnForm(std::function<void(TSkForm&, const QString&)> apply, Examine examine = {})
{
    // The lambda holds its own copy of apply, so the row keeps working after this helper returns.
    return {[apply](SceneContext&, TSkForm& form, const QString& value) { apply(form, value); }, std::move(examine)};
}

// A row that fills the scene's form settings.
Row OnSettings(std::function<void(FormSettings&, const QString&)> apply)
{
    // Settings keys never touch the window and carry no examine function.
    return {[apply](SceneContext& scene, TSkForm&, const QString& value) { apply(scene.Settings(), value); }};
}

// The lists of speed buttons 'max*normal', each of names separated by ";".
void ExamineMaxButtons(KeyExaminer& examiner, const QString& value)
{
    // Items 1 and 2 are the max and normal lists: "a;b*c" reports a, b and c as speed buttons
    // looked up when used.
    for (const int item : {1, 2}) {
        for (const QString& name : PickItem(value, item).split(u';'))
            examiner.NamesObject(name, {Family::SpButton}, KeyExaminer::Lookup::WhenUsed);
    }
}

QIcon LoadIcon(const QString& name)
{
    // The name is resolved against the program path; a missing file and an unreadable one both
    // give a null image and so the same error.
    const QImage picture(FileSystemPath(ProgramPath(name)));
    if (picture.isNull())
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("Icon image is not valid"));
    return QIcon(QPixmap::fromImage(picture));
}

Row HintColorRow(QPalette::ColorRole role)
{
    // Changes the application-wide tooltip palette, so a hint colour set by a later scene
    // overrides this one.
    return OnForm([role](TSkForm&, const QString& value) {
        QPalette palette = QToolTip::palette();
        palette.setColor(role, ColorToQColor(ParseColor(value)));
        QToolTip::setPalette(palette);
    }, ColorValue());
}

// 'file*object': the theme file is registered with the scene's theme registry; the window takes
// its theme when this registered it first.
void ApplySkin(SceneContext& scene, TSkForm& form, const QString& value)
{
    const QString file = PickItem(value, 1);
    // Only a first registration links the theme; a file registered earlier sets no theme link on
    // this window.
    if (scene.Skins().RegisterFile(ProgramPath(file))) {
        if (const ThemeFile* link = scene.Skins().FindLink(file))
            form.Skin()->SetThemeLink(link->StyleSheet());
    }
    // The theme object is applied even when the file was registered before or has no link.
    const QString themeObject = PickItem(value, 2);
    if (!themeObject.isEmpty())
        form.Skin()->SetThemeObject(themeObject);
}

const std::map<QString, Row>& Table()
{
    static const std::map<QString, Row> table = {
        {"caption", OnForm([](TSkForm& f, const QString& v) { f.setWindowTitle(v); })},
        {"title", OnForm([](TSkForm&, const QString& v) { QGuiApplication::setApplicationDisplayName(v); })},
        {"but_help", OnForm(
                         [](TSkForm& f, const QString& v) {
                             // The help button is switched on and then given the action it runs.
                             f.SetHelpButton(true);
                             f.SetHelpAction(v);
                         },
                         ActionValue(false))},
        {"save_pos", OnSettings([](FormSettings& s, const QString& v) { s.savePos = ParseBool(v, false); })},
        {"min_width", OnForm([](TSkForm& f, const QString& v) { f.Skin()->SetMinimumSize(StrToInt(v), f.minimumHeight()); },
                             NumberValue())},
        {"min_height", OnForm([](TSkForm& f, const QString& v) { f.Skin()->SetMinimumSize(f.minimumWidth(), StrToInt(v)); },
                              NumberValue())},
        {"dialog", OnForm([](TSkForm& f, const QString& v) { f.SetDialog(ParseBool(v, false)); })},
        {"splash", {[](SceneContext& scene, TSkForm&, const QString& v) { scene.ShowSplash(v); }, FileValue(FileUse::Loose)}},
        {"top", OnForm([](TSkForm& f, const QString& v) { f.move(f.x(), ClampCoordinate(StrToInt(v))); }, NumberValue())},
        {"left", OnForm([](TSkForm& f, const QString& v) { f.move(ClampCoordinate(StrToInt(v)), f.y()); }, NumberValue())},
        {"action", OnForm([](TSkForm& f, const QString& v) { f.SetStartAction(v); }, ActionValue(false))},
        {"reg_dat", OnSettings([](FormSettings& s, const QString& v) { s.regKey = v; })},
        {"width", OnForm([](TSkForm& f, const QString& v) { f.resize(StrToInt(v), f.height()); }, NumberValue())},
        {"height", OnForm([](TSkForm& f, const QString& v) { f.resize(f.width(), StrToInt(v)); }, NumberValue())},
        {"visible", OnForm([](TSkForm& f, const QString& v) { f.setVisible(ParseBool(v, true)); })},
        {"size", OnForm([](TSkForm& f, const QString& v) { f.SetSizeable(ParseBool(v, true)); })},
        {"moving", OnForm([](TSkForm& f, const QString& v) { f.SetMoving(ParseBool(v, false)); })},
        {"esc_close", OnForm([](TSkForm& f, const QString& v) { f.SetEscClose(ParseBool(v, false)); })},
        {"hint_color", HintColorRow(QPalette::ToolTipBase)},
        {"hint_font_color", HintColorRow(QPalette::ToolTipText)},
        {"help_id", OnSettings([](FormSettings& s, const QString& v) { s.helpId = v; })},
        {"effect", OnForm([](TSkForm& f, const QString& v) { f.SetEffect(v); })},
        {"but_max", OnForm([](TSkForm& f, const QString& v) { f.AddMaxButtons(PickItem(v, 1), PickItem(v, 2)); },
                           ExamineMaxButtons)},
        {"hide_caption", OnForm([](TSkForm& f, const QString& v) {
             // A false value leaves the border as it is; it does not restore one.
             if (ParseBool(v, true))
                 f.Skin()->SetBorderStyle(SkinForm::BorderStyle::None);
         })},
        {"skin", {ApplySkin, [](KeyExaminer& examiner, const QString& v) {
                      // Only the file part is examined, as optional, so a missing theme file is
                      // passed over quietly.
                      examiner.NamesFile(PickItem(v, 1), FileUse::Optional);
                  }}},
        {"message_font", OnForm(
                             [](TSkForm& f, const QString& v) {
                                 // The parser edits the form's message font and colour in place
                                 // through the callback.
                                 f.EditMessageFont([&v](QFont& font, QColor& color) { ParseFontKey(font, color, v); });
                             },
                             FontValue())},
        {"ico", OnForm([](TSkForm&, const QString& v) { QApplication::setWindowIcon(LoadIcon(v)); }, FileValue(FileUse::Loose))},
    };
    return table;
}

}  // namespace

bool FormKeys::Knows(const QString& key)
{
    // Only the table is consulted, so the key must already be lower case.
    return Table().count(key) > 0;
}

void FormKeys::Examine(KeyExaminer& examiner, const QString& key, const QString& value)
{
    const auto row = Table().find(key);
    // Unknown keys and keys without an examine function are both ignored.
    if (row != Table().end() && row->second.examine)
        row->second.examine(examiner, value);
}

void FormKeys::Apply(TSkForm* form, const QString& key, const QString& value)
{
    const auto row = Table().find(key);
    // The form is dereferenced here, so it must not be null.
    if (row != Table().end())
        row->second.apply(scene_, *form, value);
}

}  // namespace player
