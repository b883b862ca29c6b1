#pragma once

#include <QDialog>

class QPushButton;

namespace player {

class TSkSpinEdit;

// The modal question for a page number of the preview. Releasing Escape anywhere in it cancels.
class GoToPageDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoToPageDialog(QWidget* owner = nullptr);

    TSkSpinEdit* PageNum() const { return pageNum_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSkSpinEdit* pageNum_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace player
