#include "HtmlFindBar.h"

#include "HtmlViewer.h"
#include "PageSearch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <tuple>

namespace player {

namespace {

QToolButton* Button(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QTextEdit::ExtraSelection Highlight(const QTextCursor& match, const QColor& colour)
{
    QTextEdit::ExtraSelection highlight;
    highlight.cursor = match;
    highlight.format.setBackground(colour);
    return highlight;
}

}  // namespace

HtmlFindBar::HtmlFindBar(HtmlViewer* viewer, QWidget* parent)
    : QWidget(parent), viewer_(viewer), field_(new QLineEdit(this)), count_(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this));
    layout->addWidget(field_, 1);
    QToolButton* previous = Button(QStringLiteral("▲"), QStringLiteral("Предыдущее (Shift+F3)"), this);
    QToolButton* next = Button(QStringLiteral("▼"), QStringLiteral("Следующее (F3)"), this);
    QToolButton* close = Button(QStringLiteral("✕"), QStringLiteral("Закрыть (Esc)"), this);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(count_);
    layout->addWidget(close);
    connect(previous, &QToolButton::clicked, this, &HtmlFindBar::Previous);
    connect(next, &QToolButton::clicked, this, &HtmlFindBar::Next);
    connect(close, &QToolButton::clicked, this, &HtmlFindBar::Close);
    // Typing keeps the current match where it still matches, so the view does not jump back.
    connect(field_, &QLineEdit::textEdited, this, [this] {
        queryWords_.clear();
        Search(current_ >= 0 ? matches_[current_].selectionStart() : 0);
    });
    // Open also while its window is hidden, so a page loaded then is searched as well.
    connect(viewer_, &QTextEdit::textChanged, this, [this] {
        if (!isHidden())
            Search(0);
    });
    AddKeys();
    hide();
}

// Each key works while the typing is within its owner: the bar's own keys while it is open and
// has the typing (as shortcuts, so the window's own Esc handling never sees the key), the keys
// that open it anywhere in the view.
void HtmlFindBar::AddKeys()
{
    const std::tuple<QWidget*, QKeySequence, std::function<void()>> keys[] = {
        {this, QKeySequence(Qt::Key_Return), [this] { Next(); }},
        {this, QKeySequence(Qt::Key_Enter), [this] { Next(); }},
        {this, QKeySequence(Qt::SHIFT | Qt::Key_Return), [this] { Previous(); }},
        {this, QKeySequence(Qt::SHIFT | Qt::Key_Enter), [this] { Previous(); }},
        {this, QKeySequence(Qt::Key_Escape), [this] { Close(); }},
        {parentWidget(), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Open(); }},
        {parentWidget(), QKeySequence(Qt::Key_F3), [this] { Next(); }},
        {parentWidget(), QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { Previous(); }},
    };
    for (const auto& [owner, key, step] : keys) {
        auto* shortcut = new QShortcut(key, owner);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    }
}

void HtmlFindBar::Open(const QString& text)
{
    queryWords_.clear();
    ShowWith(text);
}

void HtmlFindBar::OpenWords(const QStringList& queryWords)
{
    queryWords_ = queryWords;
    ShowWith(queryWords.join(u' '));
}

void HtmlFindBar::ShowWith(const QString& text)
{
    show();
    field_->setFocus();
    if (!text.isEmpty())
        field_->setText(text);
    field_->selectAll();
    Search(0);
}

void HtmlFindBar::Close()
{
    hide();
    matches_.clear();
    current_ = -1;
    viewer_->setExtraSelections({});
    viewer_->setFocus();
}

void HtmlFindBar::Next()
{
    Step(+1);
}

void HtmlFindBar::Previous()
{
    Step(-1);
}

QString HtmlFindBar::Text() const
{
    return field_->text();
}

QString HtmlFindBar::CountText() const
{
    if (Text().isEmpty())
        return {};
    if (matches_.isEmpty())
        return QStringLiteral("Не найдено");
    return QStringLiteral("%1 из %2").arg(current_ + 1).arg(matches_.size());
}

// Finds the text again; the current match becomes the first one that starts at `from` or later
// (the first of the page when none does).
void HtmlFindBar::Search(int from)
{
    matches_ = queryWords_.isEmpty() ? FindInPage(*viewer_->document(), Text())
                                     : FindWordsInPage(*viewer_->document(), queryWords_);
    current_ = matches_.isEmpty() ? -1 : 0;
    for (int i = 0; i < matches_.size(); ++i) {
        if (matches_[i].selectionStart() >= from) {
            current_ = i;
            break;
        }
    }
    ShowMatches();
}

void HtmlFindBar::Step(int by)
{
    if (isHidden()) {
        Open();
        return;
    }
    if (matches_.isEmpty())
        return;
    current_ = int((current_ + by + matches_.size()) % matches_.size());
    ShowMatches();
}

// Highlights every match, the current one in a colour of its own, and scrolls to the current one.
void HtmlFindBar::ShowMatches()
{
    QList<QTextEdit::ExtraSelection> highlights;
    for (int i = 0; i < matches_.size(); ++i)
        highlights.append(Highlight(matches_[i], i == current_ ? QColor(255, 150, 50) : QColor(255, 240, 120)));
    viewer_->setExtraSelections(highlights);
    count_->setText(CountText());
    if (current_ < 0)
        return;
    QTextCursor at(matches_[current_]);
    at.setPosition(at.selectionStart());
    viewer_->setTextCursor(at);
    viewer_->ensureCursorVisible();
}

}  // namespace player
