// The yardstick of the start-up benchmark: a bare Qt program that builds, in code, the window the
// player's --dump describes (one plain widget of the matching kind per object, with its parent,
// page, geometry, caption and visibility), shows it and saves it as a picture in the format its name's suffix
// names, as the player does with --screenshot. Only the scene files, skins and actions are missing, which is what the benchmark
// weighs.
//   bare-window PICTURE DUMP-FILE
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>

namespace {

// One line of the dump: name, family, class, parent, page, x,y,w,h, shown, enabled, caption.
struct DumpedObject {
    QString name, family, parent, caption;
    int page = 0;
    QRect bounds;
    bool shown = true;
};

QList<DumpedObject> ReadDump(const QString& path)
{
    QFile file(path);
    QList<DumpedObject> objects;
    if (!file.open(QIODevice::ReadOnly))
        return objects;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList columns = line.split('\t');
        if (columns.size() < 9)
            continue;
        const QStringList box = columns[5].split(',');
        if (box.size() != 4)
            continue;
        objects.append({columns[0], columns[1], columns[3], columns[8], columns[4].toInt(),
                        QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()), columns[6] == "1"});
    }
    return objects;
}

QWidget* PlainWidget(const QString& family, QWidget* parent)
{
    static const std::map<QString, std::function<QWidget*(QWidget*)>> kinds = {
        {"panel", [](QWidget* p) { return new QFrame(p); }},
        {"label", [](QWidget* p) { return new QLabel(p); }},
        {"button", [](QWidget* p) { return new QPushButton(p); }},
        {"sp_button", [](QWidget* p) { return new QToolButton(p); }},
        {"check_box", [](QWidget* p) { return new QCheckBox(p); }},
        {"list_box", [](QWidget* p) { return new QListWidget(p); }},
        {"combo_box", [](QWidget* p) { return new QComboBox(p); }},
        {"edit_box", [](QWidget* p) { return new QLineEdit(p); }},
        {"spin_edit", [](QWidget* p) { return new QSpinBox(p); }},
        {"progress_bar", [](QWidget* p) { return new QProgressBar(p); }},
        {"track_bar", [](QWidget* p) { return new QSlider(Qt::Horizontal, p); }},
        {"split", [](QWidget* p) { return new QSplitter(p); }},
        {"html", [](QWidget* p) { return new QTextBrowser(p); }},
        {"tree", [](QWidget* p) { return new QTreeWidget(p); }},
        {"tree_ex", [](QWidget* p) { return new QTreeWidget(p); }},
        {"grid", [](QWidget* p) { return new QTableWidget(p); }},
        {"html_grid", [](QWidget* p) { return new QTableWidget(p); }},
    };
    const auto kind = kinds.find(family);
    return kind != kinds.end() ? kind->second(parent) : new QWidget(parent);
}

void SetCaption(QWidget* widget, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
}

QWidget* PageOf(QStackedWidget& pages, int index)
{
    while (pages.count() <= index)
        pages.addWidget(new QWidget);
    return pages.widget(index);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2)
        return 2;
    QStackedWidget window;
    window.resize(812, 544);
    QHash<QString, QWidget*> byName;
    for (const DumpedObject& object : ReadDump(arguments[1])) {
        QWidget* parent = byName.value(object.parent, PageOf(window, object.page));
        QWidget* widget = PlainWidget(object.family, parent);
        widget->setGeometry(object.bounds);
        SetCaption(widget, object.caption);
        widget->setVisible(object.shown);
        byName.insert(object.name, widget);
    }
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(arguments[0]) ? 0 : 1;
}
