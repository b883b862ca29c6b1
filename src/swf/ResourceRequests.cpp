#include "ResourceRequests.h"

#include <QRegularExpression>

namespace swf {

namespace {

// A relative reference does not start with "scheme:"; a Windows drive ("C:") counts as a scheme.
bool hasScheme(const QString& url)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(url).hasMatch();
}

QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString ResourceRequests::absoluteUrl(const QString& url) const
{
    QString cleaned = url;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_movieUrl.resolved(QUrl(cleaned)).toString();
}

std::optional<QString> ResourceRequests::localName(const QString& url) const
{
    QString cleaned = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (cleaned.isEmpty() || (hasScheme(cleaned) && !cleaned.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)))
        return std::nullopt;
    // Resolving removes "." and ".." segments; what is left must stay inside the movie's folder.
    const QUrl resolved = m_movieUrl.resolved(QUrl(cleaned));
    const QString folder = folderOf(m_movieUrl.path());
    const QString path = resolved.path();
    if (!resolved.isValid() || resolved.scheme() != m_movieUrl.scheme() || resolved.host() != m_movieUrl.host()
        || !path.startsWith(folder) || path.size() == folder.size())
        return std::nullopt;
    const QString name = path.mid(folder.size());
    if (name.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return std::nullopt;
    return name;
}

void ResourceRequests::request(const QString& url, Object* owner, Completion done, Object* listener)
{
    if (m_pending.size() >= kMaxPending) {
        done(std::nullopt);
        return;
    }
    m_pending.push_back({url, owner, std::move(done), listener});
}

void ResourceRequests::cancel(const Object* owner)
{
    std::erase_if(m_pending, [owner](const Pending& pending) { return pending.owner == owner; });
}

bool ResourceRequests::isPending(const Object* owner) const
{
    return std::any_of(m_pending.begin(), m_pending.end(), [owner](const Pending& pending) { return pending.owner == owner; });
}

std::optional<QByteArray> ResourceRequests::fetch(const QString& url) const
{
    const std::optional<QString> name = localName(url);
    if (!name || !m_fetcher)
        return std::nullopt;
    return m_fetcher(*name);
}

void ResourceRequests::completePending()
{
    std::deque<Pending> due;
    due.swap(m_pending);
    while (!due.empty()) {
        Pending next = std::move(due.front());
        due.pop_front();
        next.done(fetch(next.url));
    }
}

void ResourceRequests::afterScripts(Object* owner, std::function<void()> work)
{
    m_afterScripts.emplace_back(owner, std::move(work));
}

void ResourceRequests::runAfterScripts()
{
    std::vector<std::pair<Object*, std::function<void()>>> due;
    due.swap(m_afterScripts);
    for (auto it = due.rbegin(); it != due.rend(); ++it)
        it->second();
}

void ResourceRequests::appendReferences(std::vector<Object*>& found) const
{
    for (const Pending& pending : m_pending) {
        found.push_back(pending.owner);
        found.push_back(pending.listener);
    }
    for (const auto& [owner, work] : m_afterScripts)
        found.push_back(owner);
}

} // namespace swf
