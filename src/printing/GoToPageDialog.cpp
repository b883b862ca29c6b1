/*
 * Builds a fixed-size modal dialog that asks for a page number. It holds a caption label, a spin
 * edit with a lower bound of 1 inside a flat group box, and OK and Cancel buttons wired to accept
 * and reject. The caller sets the upper bound and the start value through PageNum(), runs the
 * dialog and reads the value back. Escape is handled on key release by an event filter that the
 * dialog installs on itself and on its children.
 */
#include "GoToPageDialog.h"

#include "SkButton.h"
#include "SkSpinEdit.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace player {

namespace {

const QString kTitle = QString::fromUtf8("Перейти на страницу");

}  // namespace

GoToPageDialog::GoToPageDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("GoPageForm"));
    setWindowTitle(kTitle);
    setFixedSize(231, 138);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPointSize(8);
    bold.setBold(true);
    setFont(bold);

    auto* label = new QLabel(kTitle, this);
    label->setGeometry(8, 8, 217, 13);
    label->setAlignment(Qt::AlignCenter);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox"));
    group->setGeometry(8, 32, 217, 65);
    group->setFlat(true);
    pageNum_ = new TSkSpinEdit(group);
    pageNum_->setObjectName(QStringLiteral("PageNum"));
    pageNum_->setGeometry(72, 24, 81, 23);
    pageNum_->SetMinValue(1);
    pageNum_->setValue(1);
    okButton_ = new TSkButton(this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setText(QStringLiteral("Ok"));
    okButton_->setGeometry(40, 104, 75, 25);
    // OK is the default button, so Enter in the spin edit accepts the dialog.
    okButton_->setDefault(true);
    cancelButton_ = new TSkButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setText(QString::fromUtf8("Отмена"));
    cancelButton_->setGeometry(120, 104, 75, 25);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // The window sees its own keys and those of its controls first.
    installEventFilter(this);
    // Only the children that exist at this point get the filter; a control added later would not
    // cancel on Escape.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool GoToPageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog reacts to the release, not the press, and consumes the event so the watched
    // control never sees it.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace player
