/*
 * Runs the course search window. Each change of the field's text calls Search, which asks the
 * index for hits and rebuilds both the status line and the result list; each result link carries
 * that hit's position in the list. The index is built on a QThread into built_, and TakeIndex
 * moves it into index_ on the GUI thread once the thread has finished, so every query finds
 * nothing until then. Opening a result shows its page in the window the search came from, or in
 * home_ when that window has closed.
 */
#include "CourseSearchWindow.h"

#include "ErrorGuard.h"
#include "SearchIndexCache.h"
#include "SkForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace player {

namespace {

// The list shows this many pages; the status line tells how many were found in all.
constexpr qsizetype kShownResults = 50;

// Passed to MarkedLine, along with the opening and closing marks, as the function it escapes page
// text with.
QString HtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

}  // namespace

CourseSearchWindow::CourseSearchWindow(const QString& courseFolder, TSkForm* home)
    : QWidget(nullptr, Qt::Window), courseFolder_(courseFolder), home_(home), field_(new QLineEdit(this)),
      status_(new QLabel(this)), results_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Поиск по курсу"));
    setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its main window
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    field_->setPlaceholderText(QStringLiteral("Слова для поиска"));
    field_->setClearButtonEnabled(true);
    // OpenLink handles clicked links instead of the browser following them, because their targets
    // are list positions, not addresses.
    results_->setOpenLinks(false);
    layout->addWidget(field_);
    layout->addWidget(status_);
    layout->addWidget(results_, 1);
    connect(field_, &QLineEdit::textChanged, this, &CourseSearchWindow::Search);
    // Return opens the top result, the same as clicking the first link; OpenResult ignores it when
    // there are no hits.
    connect(field_, &QLineEdit::returnPressed, this, [this] { OpenResult(0); });
    connect(results_, &QTextBrowser::anchorClicked, this, &CourseSearchWindow::OpenLink);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

CourseSearchWindow::~CourseSearchWindow()
{
    // The indexing thread writes built_ through this object, so waiting keeps it from running on
    // after the members it touches are gone.
    if (indexer_)
        indexer_->wait();
}

CourseSearchOpener CourseSearchWindow::OnDemand(std::unique_ptr<CourseSearchWindow>& window,
                                                const QString& courseFolder, TSkForm* home)
{
    // The opener holds `window` by reference. `home` is kept as a QPointer, so a closed home
    // window reads as null instead of dangling.
    return [&window, courseFolder, home = QPointer<TSkForm>(home)](TSkForm* from, const QString& text) {
        // Built on the first call only; later calls reuse the same window with its index and last
        // text.
        if (!window)
            window = std::make_unique<CourseSearchWindow>(courseFolder, home);
        window->Open(from, text);
    };
}

void CourseSearchWindow::Open(TSkForm* from, const QString& text)
{
    from_ = from;
    // A scene window shown with "form_show" blocks every window but its own transients.
    winId();
    // The winId() call just before creates the native window, so windowHandle() is not null here.
    // The parent is cleared when the sender has no native window.
    windowHandle()->setTransientParent(from && from->windowHandle() ? from->windowHandle() : nullptr);
    // Empty text leaves the field as it was, so reopening repeats the last search.
    if (!text.isEmpty())
        field_->setText(text);
    // Only the first call starts a thread; until TakeIndex runs, Search shows the indexing
    // message.
    StartIndexing();
    Search();
    show();
    raise();
    activateWindow();
    field_->setFocus();
    field_->selectAll();
}

void CourseSearchWindow::StartIndexing()
{
    // indexer_ stays set after the thread ends, so the index is built at most once per window.
    if (indexer_)
        return;
    indexer_.reset(QThread::create([this, folder = courseFolder_] {
        try {
            built_ = SearchIndexCache(folder).LoadOrBuild();
        } catch (const std::exception&) {
            // Nothing found is better than a program ended: the index stays empty.
        }
    }));
    // finished is emitted from the worker thread; because this window lives on the GUI thread,
    // TakeIndex runs there as a queued call.
    connect(indexer_.get(), &QThread::finished, this, &CourseSearchWindow::TakeIndex);
    indexer_->start(QThread::LowPriority);
}

void CourseSearchWindow::TakeIndex()
{
    // The thread may still be ending when finished arrives; waiting makes sure built_ is no longer
    // being written before it is moved.
    indexer_->wait();
    // From here on IndexReady is true, even if the build threw and the index is empty.
    index_ = std::move(built_);
    Search();
    emit Indexed();
}

void CourseSearchWindow::Search()
{
    queryWords_ = QueryWords(field_->text());
    // With no index yet, every query yields no hits.
    hits_ = index_ ? index_->Find(field_->text()) : QList<SearchHit>();
    status_->setText(StatusText());
    results_->setHtml(ResultsHtml());
}

QString CourseSearchWindow::StatusText() const
{
    // The checks run in this order. For example, 120 hits give "Найдено страниц: 120, показаны
    // первые 50."
    if (!index_)
        return QStringLiteral("Идёт индексирование курса…");
    if (queryWords_.isEmpty())
        return QStringLiteral("Введите слова для поиска.");
    if (hits_.isEmpty())
        return QStringLiteral("Ничего не найдено.");
    if (hits_.size() > kShownResults)
        return QStringLiteral("Найдено страниц: %1, показаны первые %2.").arg(hits_.size()).arg(kShownResults);
    return QStringLiteral("Найдено страниц: %1.").arg(hits_.size());
}

QString CourseSearchWindow::ResultsHtml() const
{
    QString html;
    // Only the first kShownResults hits become HTML; each link's href is the hit's position, for
    // example "7".
    for (int i = 0; i < std::min(hits_.size(), kShownResults); ++i)
        html += ResultHtml(i);
    return html;
}

// The title as a link, the page's name, and a line of the page with the words marked.
QString CourseSearchWindow::ResultHtml(int index) const
{
    const SearchHit& hit = hits_[index];
    const SearchIndex::Page& page = index_->Pages()[hit.page];
    // hit.page indexes the index's page list. The context line is taken from the page body read
    // back by its name.
    const SearchContext context = SearchIndex::Context(hit, queryWords_, CoursePageBody(page.name));
    return QStringLiteral("<p><a href=\"%1\"><b>%2</b></a> <small>%3</small><br>%4</p>")
        .arg(index)
        .arg(page.title.toHtmlEscaped(), page.name.toHtmlEscaped(),
             MarkedLine(context, QStringLiteral("<span style=\"background:#fff078\"><b>"),
                        QStringLiteral("</b></span>"), HtmlEscaped));
}

void CourseSearchWindow::OpenLink(const QUrl& link)
{
    // A link whose text is not a number gives 0 from toInt, which opens the first result.
    OpenResult(link.toString().toInt());
}

void CourseSearchWindow::OpenResult(int index)
{
    // Positions outside the current hits do nothing, including Return pressed with no hits.
    if (index < 0 || index >= hits_.size())
        return;
    // from_ becomes null once its window closes; home_ then takes the page, and with both gone
    // nothing opens.
    TSkForm* window = from_ ? from_.data() : home_.data();
    if (!window)
        return;
    const SearchIndex::Page& page = index_->Pages()[hits_[index].page];
    const QStringList words = queryWords_;
    // GuardedCall reports any error from opening the page, so it does not leave this slot.
    GuardedCall([&] { ShowFoundPage(window, {page.name, page.scene, page.view}, words); });
}

}  // namespace player
