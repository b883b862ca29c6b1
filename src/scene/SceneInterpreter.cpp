/*
 * Builds one scene of a skinned window from its struct file and drives it afterwards. The
 * constructor suspends the frame's painting and binds the window's hooks. LoadStruct then reads a
 * temporary copy of the file and creates the form objects first, the pop menus next and all other
 * controls last, through ObjectFactory and PropertySetter. After that it runs the start action and
 * installs the remaining hooks. Every created object sits in registry_, which the lookups, resize
 * handlers and hint handler read, and DispatchAction runs each command of an action string through
 * ActionCatalogue. Hooks hold a weak pointer to self_, so a hook fired after destruction does
 * nothing.
 */
#include "SceneInterpreter.h"

#include "AccessibleNaming.h"
#include "ActionCatalogue.h"
#include "ActionNesting.h"
#include "AppError.h"
#include "ClickAction.h"
#include "ComponentNames.h"
#include "CursorTable.h"
#include "ErrorGuard.h"
#include "FileIO.h"
#include "HintHook.h"
#include "JpegCodec.h"
#include "MenuBuilder.h"
#include "Notebook.h"
#include "ObjectFactory.h"
#include "PathUtils.h"
#include "ProgramExit.h"
#include "PropertySetter.h"
#include "ResourceLoader.h"
#include "SceneWindow.h"
#include "SkComboBox.h"
#include "SkCommand.h"
#include "SkEditBox.h"
#include "SkForm.h"
#include "SkinForm.h"
#include "ParentPanel.h"
#include "SkPanel.h"
#include "SkPopMenu.h"
#include "SkSpeedButton.h"
#include "SkTreeEx.h"
#include "SystemColors.h"
#include "TextUtils.h"
#include "Ui.h"
#include "ValueParsers.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace player {

namespace {

// A list-box item narrower than the box minus this margin keeps its normal hint.
constexpr int kHintMargin = 25;

// Lets the window's skinned frame paint again when the scope ends, however it ends: a scene that
// fails half-way must not leave its window unpainted.
class ResumePaintingAtEnd {
public:
    explicit ResumePaintingAtEnd(SkinForm* skin) : skin_(skin) {}
    ~ResumePaintingAtEnd() { skin_->ResumePainting(); }
    ResumePaintingAtEnd(const ResumePaintingAtEnd&) = delete;
    ResumePaintingAtEnd& operator=(const ResumePaintingAtEnd&) = delete;

private:
    SkinForm* skin_;
};

// Without auto-fill the widget would not paint the palette's window colour behind its children.
void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QImage LoadSplashPicture(const QString& name)
{
    // Checks the text after the last dot; the contains test is needed because a name with no dot,
    // such as "jpg", also yields "jpg" from section. A name like "logo.JPG" is decoded as JPEG.
    if (name.section('.', -1).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 && name.contains('.'))
        return DecodeJpeg(ReadWholeFile(name));  // opened as written, relative to the current folder
    QImage picture;
    // Every other name is loaded as a bitmap through ProgramPath; a file that fails to load throws
    // DamagedData.
    if (!picture.load(FileSystemPath(ProgramPath(name)), "BMP"))
        throw AppError(AppError::Kind::DamagedData, QStringLiteral("Bitmap image is not valid"));
    return picture;
}

}  // namespace

// self_ holds a pointer to this object; every weak pointer handed to hooks expires once the
// interpreter and its self_ are destroyed.
SceneInterpreter::SceneInterpreter(TSkForm* form, const QString& structName)
    : self_(std::make_shared<SceneInterpreter*>(this)), form_(form), structName_(structName)
{
    form_->Skin()->SuspendPainting();  // resumed when LoadStruct ends
    // The maximize and action hooks are bound here and bound again by Activate.
    form_->Skin()->SetOnMaximize(Bound(&SceneInterpreter::HandleMaximize));
    form_->SetOnAction(Bound(&SceneInterpreter::DispatchAction));
    form_->SetStructName(structName);
}

SceneInterpreter::~SceneInterpreter()
{
    // Saving the user memory is guarded, so a failure there does not stop the teardown below.
    GuardedCall([this] { memory_.SaveAll(); });
    // Painting stays suspended while the objects are destroyed and is resumed by the guard when
    // the destructor ends.
    form_->Skin()->SuspendPainting();
    ResumePaintingAtEnd resume(form_->Skin());
    form_->hide();
    registry_.DestroyAll();
    CloseSplash();
    // Clears the application's hint hook only if this interpreter installed it, so another scene's
    // hook stays.
    HintHook::ClearIf(self_.get());
    // Deletes the temporary copy made by LoadStruct; an interpreter that never loaded has no name
    // here.
    if (!tempFile_.isEmpty())
        QFile::remove(FileSystemPath(tempFile_));
}

QWidget* SceneInterpreter::Page() const
{
    // Null until the form pass has created the pages.
    return form_->Pages() ? form_->Pages()->Page(pageIndex_) : nullptr;
}

void SceneInterpreter::LoadStruct()
{
    ResumePaintingAtEnd resume(form_->Skin());  // suspended since the constructor
    // The scene reads a temporary copy of the struct file, which the destructor deletes.
    tempFile_ = CopyToTemp(form_->StructName());
    ini_ = IniFile::FromFile(FileSystemPath(tempFile_));
    CursorTable::RegisterProgramCursors();

    // A name cut at the end of the list buffer is left out: it may name another object.
    const IniFile::SectionList listed = ini_.ListedSections();
    const QStringList& sections = listed.whole;
    // With no sections nothing is built; the guard still resumes painting.
    if (sections.isEmpty()) {
        Ui::Instance().Message(QString::fromUtf8("Нету данных в ") + form_->StructName()
                               + QString::fromUtf8(". Это безусловно End..."));
        return;
    }
    // A cut list is reported, but loading continues with the whole names that fit.
    if (!listed.complete)
        ReportError(QString::fromUtf8("Error. Имена объектов в %1 не помещаются в список разделов (%2 байт): "
                                      "объекты после %3 не прочитаны.")
                        .arg(form_->StructName()).arg(IniFile::kNameListBytes).arg(sections.last()));
    // Each entry pairs a section with its master key, which PlaceControls reads.
    QList<Entry> entries;
    for (const QString& section : sections)
        entries.append({section, ini_.ReadString(section, QStringLiteral("master"))});

    // The form pass makes the page the controls go on, so it must run before the other passes;
    // menus are created before the other controls.
    FormPass(entries);
    if (formName_.isEmpty()) {  // without the form object there is no page for the controls
        Ui::Instance().Message(QString::fromUtf8("В ") + form_->StructName()
                               + QString::fromUtf8(" нет объекта типа form. Окно не построено."));
        return;
    }
    MenuPass(entries);
    ControlPass(entries);
    // The start action runs once all objects exist, so its commands can find any control by name.
    RunActionString(form_->StartAction());
    // Closes a splash the start action may have shown.
    CloseSplash();
    memory_.ReadFavorite();
    InstallHooks();
    // Last: a stored position that does not convert ends loading with its error, all else done.
    if (settings_.savePos)
        memory_.RestorePosition();
}

void SceneInterpreter::FormPass(QList<Entry>& entries)
{
    // The index advances only past entries that stay, since removeAt shifts the next entry into
    // place i. Every form section is handled and adds a page; formName_ keeps the lower-case name
    // of the last one.
    for (qsizetype i = 0; i < entries.size();) {
        const Entry entry = entries[i];
        if (TypeOf(entry.name) != QLatin1String("form")) {
            ++i;
            continue;
        }
        const QString color = ini_.ReadString(entry.name, QStringLiteral("color"));
        formName_ = entry.name.toLower();
        CreateObject(form_, entry.name, QStringLiteral("form"));
        entries.removeAt(i);
        // A non-empty colour key becomes the page colour; an empty one leaves the page colour as
        // it was.
        if (!color.isEmpty())
            form_->SetPageColor(ParseColor(color));
        AttachPage();
    }
}

void SceneInterpreter::AttachPage()
{
    Notebook* pages = form_->Pages();
    if (!pages) {
        // The first call creates the notebook; in a movable window a mouse-down on the pages
        // starts dragging the form.
        pages = form_->CreatePages();
        if (form_->Moving())
            pages->SetOnMouseDown([form = form_](QMouseEvent* event) { form->DragMouseDown(event->button()); });
    } else {
        // Later form sections each add a page named from the page count: with two pages the new
        // one is "p2".
        pages->AddPage(QStringLiteral("p") + QString::number(pages->PageCount()));
    }
    // pageIndex_ is the notebook's current index, which Page and Activate use.
    pageIndex_ = pages->CurrentIndex();
}

void SceneInterpreter::MenuPass(QList<Entry>& entries)
{
    for (qsizetype i = 0; i < entries.size();) {
        // Pop menus are created on the form and dropped from the list, so the control pass does
        // not see them.
        if (TypeOf(entries[i].name) == QLatin1String("pop_menu")) {
            CreateObject(form_, entries[i].name, QStringLiteral("pop_menu"));
            entries.removeAt(i);
        } else {
            ++i;
        }
    }
}

void SceneInterpreter::ControlPass(const QList<Entry>& entries)
{
    // Pages are laid out first so they have their size before controls are placed on them.
    form_->LayOutPages();
    const auto onPage = [this](const Entry& entry) {
        QWidget* page = Page();
        // A page colour of zero leaves the page background untouched.
        if (form_->PageColor() != 0 && page)
            SetBackground(page, ColorToQColor(form_->PageColor()));
        return CreateObject(page, entry.name, TypeOf(entry.name));
    };
    const auto inside = [this](const Entry& entry, QWidget* container) {
        return CreateObject(container, entry.name, TypeOf(entry.name));
    };
    // Entries that PlaceControls hands back unplaced are recorded by name in leftOver_.
    for (const Entry& entry : PlaceControls(entries, formName_, onPage, inside))
        leftOver_.append(entry.name);
}

QString SceneInterpreter::TypeOf(const QString& section) const
{
    return ini_.ReadString(section, QStringLiteral("type")).toLower();
}

QWidget* SceneInterpreter::CreateObject(QWidget* parent, const QString& name, const QString& type)
{
    const QString lowerType = type.toLower();
    // The form keys go to the window itself; no object is created or registered.
    if (lowerType == QLatin1String("form")) {
        PropertySetter(*this).SetProperty(form_, name, lowerType);
        return nullptr;
    }
    if (lowerType == QLatin1String("hot_key")) {
        // hot_key and none sections create nothing; an unknown type is reported and gives a null
        // container.
        RegisterHotKeys(name);
        return nullptr;
    }
    if (lowerType == QLatin1String("none"))
        return nullptr;
    const std::optional<Family> family = FamilyOfType(lowerType);
    if (!family) {
        ReportError(QString::fromUtf8("Error. Объект ") + name + QString::fromUtf8(" имеет неизвестный тип ") + lowerType);
        return nullptr;
    }
    const ObjectFactory::Created created = ObjectFactory(*this).Create(*family, parent, name);
    // Registered before its keys are applied, so an object whose key fails is still in the
    // registry and is destroyed with the scene.
    registry_.Add(created.object, *family);
    if (auto* menu = qobject_cast<TSkPopMenu*>(created.object)) {
        // Menus are built from their section by MenuBuilder and take no property keys.
        MenuBuilder(*this).BuildMenu(menu, name);  // menus take no common keys
        return created.container;
    }
    try {
        PropertySetter(*this).SetProperty(created.object, name, lowerType);
    } catch (...) {
        if (created.afterKeys)
            created.afterKeys();  // a key that failed must not leave the control half set up
        throw;
    }
    if (created.afterKeys)
        created.afterKeys();
    // Completed once the keys and afterKeys have run.
    if (auto* widget = qobject_cast<QWidget*>(created.object))
        AccessibleNaming::Complete(*widget);
    return created.container;
}

void SceneInterpreter::RegisterHotKeys(const QString& name)
{
    // Every key of a hot_key section except type is one hot key, and its value goes to the form.
    for (const QString& key : ini_.KeyNames(name)) {
        if (key.toLower() != QLatin1String("type"))
            form_->AddHotKey(ini_.ReadString(name, key));
    }
}

void SceneInterpreter::InstallHooks()
{
    // The hook is keyed by this interpreter's pointer, which the destructor uses to clear only its
    // own hook; the lambda holds a weak pointer and gives no hint once the interpreter is gone.
    HintHook::Set(self_.get(), [weak = std::weak_ptr<SceneInterpreter*>(self_)](const HintHook::Request& request) {
        auto alive = weak.lock();
        return alive ? (*alive)->HandleShowHint(request) : std::optional<HintHook::Hint>();
    });
    form_->SetOnSizeChanged(Bound(&SceneInterpreter::HandleWindowSize));
    form_->Skin()->SetOnResize(Bound(&SceneInterpreter::HandleSkinResize));
}

void SceneInterpreter::Activate()
{
    form_->SetStructName(structName_);  // the window now shows this scene
    if (Notebook* pages = form_->Pages())
        pages->SetCurrentIndex(pageIndex_);
    form_->Skin()->SetOnMaximize(Bound(&SceneInterpreter::HandleMaximize));
    form_->SetOnSizeChanged(Bound(&SceneInterpreter::HandleWindowSize));
    form_->SetOnAction(Bound(&SceneInterpreter::DispatchAction));
    // Runs the size handler at once so the panels fit the current window size, then shows the max
    // or normal buttons for the current state.
    HandleWindowSize(form_->width(), form_->height());
    SwapMaxButtons(form_->Skin()->State() == SkinForm::WindowState::Maximized);
}

void SceneInterpreter::ReportError(const QString& message) const
{
    // Messages are dropped while showErrors_ is false; SwapMaxButtons relies on that to look up
    // buttons silently.
    if (showErrors_)
        Ui::Instance().ErrorBox(message);
}

QObject* SceneInterpreter::GetControl(const QString& name) const
{
    // GetControl searches every registered object, FindInFamily only the given family.
    QObject* object = registry_.Find(name);
    if (!object)
        ReportError(QString::fromUtf8("Error GetControl. Не найден контрол: ") + name);
    return object;
}

QObject* SceneInterpreter::FindInFamily(const QString& name, Family family) const
{
    QObject* object = registry_.FindInFamily(name, family);
    if (!object)
        ReportError(QString::fromUtf8("Error. Не найден контрол: ") + name);
    return object;
}

void SceneInterpreter::DispatchAction(const ActionRequest& record)
{
    // Each call works on its own copy and parse: commands may open modal windows whose own
    // actions come back here before this call ends.
    const ActionRequest incoming = record;
    const ActionNesting nesting(ActionNesting::Level::Action, incoming.Action);
    // A call that does not enter the nesting level runs nothing.
    if (!nesting.Entered())
        return;
    const TSkCommand parsed(incoming.Action);
    const std::weak_ptr<SceneInterpreter*> alive = self_;
    // GetArg receives a chooser that opens the user interface's open-file dialog with the given
    // filter.
    const FileChooser chooseFile = [](const QString& filter) { return Ui::Instance().OpenFile(filter); };
    for (int i = 0; i < parsed.Count(); ++i) {
        const RCommand& command = parsed.Commands()[size_t(i)];
        const QString arg0 = GetArg(command.Args, 0, chooseFile);
        const QString arg1 = GetArg(command.Args, 1, chooseFile);
        if (ActionCatalogue::Run(*this, command, arg0, arg1, incoming) == ActionCatalogue::Outcome::Done) {
            // A command may quit the program, destroy this interpreter or unwind nested actions,
            // so these are checked before the next command; alive is tested because this may
            // already be gone.
            if (ProgramExit::Quitting() || alive.expired() || ActionNesting::Unwinding())
                return;
            continue;
        }
        // Without a handler, an unknown command is skipped and the next one runs.
        if (!onUnknownAction_)
            continue;
        const QString rest = command.Rest();
        // The unknown command's text, followed by "//" and its rest when the rest is non-empty;
        // the action's height and position go with it, and this call ends.
        const QString handOver = parsed.CommandText(i) + (rest.isEmpty() ? QString() : "//" + rest);
        const auto handler = onUnknownAction_;  // the owner may replace it while it runs
        handler(ActionRequest{handOver, incoming.Height, incoming.X, incoming.Y});
        return;
    }
}

void SceneInterpreter::ControlClick(QObject* sender)
{
    // ClickAction decides whether the sender has an action; with none, nothing is dispatched.
    if (const std::optional<ActionRequest> action = ClickAction(*this, sender))
        DispatchAction(*action);
}

void SceneInterpreter::ControlKeyDown(QObject* sender, int key)
{
    if (auto* tree = qobject_cast<TSkTreeEx*>(sender); tree && key == Qt::Key_Space)
        tree->ToggleFocusedCheck();
    auto* edit = qobject_cast<TSkEditBox*>(sender);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Any key other than Enter in an edit box dispatches an empty action string.
    RunActionString(edit && enter ? edit->ActionText : QString());
}

void SceneInterpreter::RunActionString(const QString& action)
{
    // A string run this way carries zero height and position.
    DispatchAction(ActionRequest{action, 0, 0, 0});
}

void SceneInterpreter::ShowSplash(const QString& name)
{
    const QImage picture = LoadSplashPicture(name);
    // One label is reused for every splash; its picture, size and place follow each new image.
    if (!splash_) {
        auto* label = new QLabel;
        label->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        splash_.reset(label);
    }
    auto* label = static_cast<QLabel*>(splash_.get());
    label->setPixmap(QPixmap::fromImage(picture));
    label->resize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        label->move(screen->availableGeometry().center() - QPoint(picture.width() / 2, picture.height() / 2));
    label->show();
    label->repaint();
    // Processes pending events so the splash is painted before loading goes on.
    QCoreApplication::processEvents();
}

void SceneInterpreter::CloseSplash()
{
    splash_.reset();
}

void SceneInterpreter::ShowSceneModal(const QString& structName)
{
    ShowModal(form_, structName);
}

void SceneInterpreter::ShowModal(TSkForm* owner, const QString& structName,
                                 const std::function<void(TSkForm&)>& whenActive)
{
    // Declared before the scene, so the scene is destroyed first, as C++ destroys locals in
    // reverse order.
    const std::unique_ptr<SceneWindow> window = std::make_unique<SceneWindow>(owner);
    SceneInterpreter scene(window.get(), structName);  // taken down before its window
    scene.LoadStruct();
    if (ActionNesting::Unwinding())  // its start action went too deep
        return;
    scene.Activate();
    if (whenActive)
        whenActive(*window);
    // Returns when the modal loop ends; the scene and then the window are destroyed on leaving.
    Ui::Instance().ExecModal(window.get());
}

std::optional<HintHook::Hint> SceneInterpreter::HandleShowHint(const HintHook::Request& request) const
{
    auto* list = qobject_cast<QListWidget*>(request.control);
    // Only list boxes this scene created get this hint; for other controls no hint is returned.
    if (!list || !registry_.Members(Family::ListBox).contains(list))
        return std::nullopt;
    const QPoint inViewport = list->viewport()->mapFrom(list, request.cursorPos);
    QListWidgetItem* item = list->itemAt(inViewport);
    if (!item)
        return std::nullopt;
    // Measured with the form's font: in a list 200 pixels wide, a text of 175 pixels keeps the
    // normal hint and one of 176 gets the full-text hint.
    if (QFontMetrics(form_->font()).horizontalAdvance(item->text()) <= list->width() - kHintMargin)
        return std::nullopt;
    const QRect row = list->visualItemRect(item);
    const QRect client = list->viewport()->geometry();
    // The hint area covers the item's row across the whole client width.
    const QRect cursorRect(client.left(), client.top() + row.top(), client.width(), row.height());
    const QPoint origin = list->mapToGlobal(QPoint(0, 0));
    // Placed 2 pixels left of and 1 pixel above the row's client corner, in screen coordinates.
    return HintHook::Hint{item->text(), cursorRect,
                          QPoint(origin.x() + client.left() - 2, origin.y() + cursorRect.top() - 1)};
}

void SceneInterpreter::HandleWindowSize(int, int)
{
    form_->LayOutPages();  // the pages take the new size before the panels measure them
    // Plain panels are only recentred; parent panels first take their percent size.
    for (QObject* panel : registry_.Members(Family::Panel))
        static_cast<TSkPanel*>(panel)->Recenter();
    for (QObject* member : registry_.Members(Family::ParentPanel)) {
        auto* panel = static_cast<TParentPanel*>(member);
        panel->ApplyPercent();
        panel->Recenter();  // after sizing, so the panel is centred with its new size
    }
    // Resumes the painting that HandleSkinResize suspended.
    form_->Skin()->ResumePainting();
}

TSkComboBox* SceneInterpreter::FindComboByAction(const QString& name) const
{
    for (QObject* member : registry_.Members(Family::ComboBox)) {
        auto* combo = static_cast<TSkComboBox*>(member);
        QString rest = combo->ActionText;
        // The action text before the first "*" is compared with name, so an ActionText of
        // "sort*asc" matches the name "SORT".
        if (SplitHead(rest, QStringLiteral("*")).compare(name, Qt::CaseInsensitive) == 0)
            return combo;
    }
    return nullptr;
}

TSkSpeedButton* SceneInterpreter::FindSpeedButtonByAction(const QString& name, const QString& rest) const
{
    for (QObject* member : registry_.Members(Family::SpButton)) {
        auto* button = static_cast<TSkSpeedButton*>(member);
        QString remainder = button->ActionText;
        const QString head = SplitHead(remainder, QStringLiteral("*"));
        // When rest is given, the text after the first "*" must equal it: "sort*asc" matches name
        // "sort" with rest "ASC" or an empty rest, but not with rest "desc".
        if (head.compare(name, Qt::CaseInsensitive) == 0
            && (rest.isEmpty() || remainder.compare(rest, Qt::CaseInsensitive) == 0))
            return button;
    }
    return nullptr;
}

void SceneInterpreter::HandleSkinResize()
{
    // Painting stays suspended until HandleWindowSize resumes it.
    form_->Skin()->SuspendPainting();
    for (QObject* panel : registry_.Members(Family::ParentPanel))
        static_cast<TParentPanel*>(panel)->RederivePercent();
}

void SceneInterpreter::HandleMaximize()
{
    // Nothing happens unless the form names both max and normal buttons.
    if (form_->MaxButtons().isEmpty() || form_->NormalButtons().isEmpty())
        return;
    const SkinForm::WindowState state = form_->Skin()->State();
    // Uses the state as it stands when the hook runs: Maximized passes false and Normal passes
    // true; any other state changes nothing.
    if (state == SkinForm::WindowState::Maximized)
        SwapMaxButtons(false);
    else if (state == SkinForm::WindowState::Normal)
        SwapMaxButtons(true);
}

void SceneInterpreter::SwapMaxButtons(bool maximized)
{
    // names is a ";"-separated list such as "b1;b2", consumed one name at a time; a name not found
    // among the speed buttons is skipped without an error box.
    const auto showNamed = [this](QString names, bool visible) {
        while (!names.isEmpty()) {
            const QString name = SplitHead(names, QStringLiteral(";"));
            showErrors_ = false;
            QObject* button = FindInFamily(name, Family::SpButton);
            showErrors_ = true;
            if (auto* widget = qobject_cast<QWidget*>(button))
                widget->setVisible(visible);
        }
    };
    // When maximized is true the max buttons are shown and the normal buttons hidden, and the
    // reverse when it is false.
    showNamed(form_->MaxButtons(), maximized);
    showNamed(form_->NormalButtons(), !maximized);
}

}  // namespace player
