// The yardstick of the start-up benchmark: a bare Qt program that builds, in code, one plain
// widget of the matching kind for every object family named on its command line, shows them in
// one window and saves it as PNG, as the player does with --screenshot.
//   bare-window PNG FAMILY...
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>

namespace {

QWidget* PlainWidget(const QString& family, QWidget* parent)
{
    static const std::map<QString, std::function<QWidget*(QWidget*)>> kinds = {
        {"panel", [](QWidget* p) { return new QFrame(p); }},
        {"label", [](QWidget* p) { return new QLabel(QStringLiteral("label"), p); }},
        {"button", [](QWidget* p) { return new QPushButton(QStringLiteral("button"), p); }},
        {"sp_button", [](QWidget* p) { return new QToolButton(p); }},
        {"check_box", [](QWidget* p) { return new QCheckBox(QStringLiteral("check"), p); }},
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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    QWidget window;
    window.resize(812, 544);
    int y = 0;
    for (const QString& family : arguments.mid(1)) {
        QWidget* widget = PlainWidget(family, &window);
        widget->setGeometry(0, y, 200, 24);
        y = (y + 8) % 500;
    }
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(arguments.front(), "PNG") ? 0 : 1;
}
