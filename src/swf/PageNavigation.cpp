/*
 * Turns MovieClip.getURL calls into host actions. A URL starting with "FSCommand:" goes to the
 * host's fsCommand, and a target that levelNumber reads as a level loads a movie into that level.
 * Anything else becomes a HostRequest for a browser window, with the clip's enumerable variables
 * attached when GET or POST is named.
 */
#include "PageNavigation.h"

#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieLoading.h"

namespace swf {

namespace {

QString windowName(const QString& target)
{
    // Only one leading underscore is stripped, and only for the comparison. "blank", "_blank" and
    // "_BLANK" all become "_blank", while "__blank" still reads "_blank" after stripping and so
    // keeps its own name.
    const QString bare = target.startsWith(QLatin1Char('_')) ? target.mid(1) : target;
    return bare.compare(QLatin1String("blank"), Qt::CaseInsensitive) == 0 ? QStringLiteral("_blank") : target;
}

} // namespace

VariablesMethod variablesMethodNamed(const QString& name)
{
    if (name.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0)
        return VariablesMethod::Get;
    if (name.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0)
        return VariablesMethod::Post;
    return VariablesMethod::None;
}

void navigateToUrl(Avm& avm, const QString& url, const QString& target, VariablesMethod method, Object* variables)
{
    HostRequest request;
    request.url = url;
    request.target = windowName(target);
    // Variables go along only when a method is named and there is an object. Each is read through
    // getMember, so getters run, and each is sent as its string.
    if (method != VariablesMethod::None && variables) {
        request.method = method == VariablesMethod::Get ? QStringLiteral("GET") : QStringLiteral("POST");
        for (const QString& name : variables->enumerableNames())
            request.variables.emplace_back(name, avm.toString(avm.getMember(Value(variables), name)));
    }
    avm.request(request);
}

void installClipGetUrl(Avm& avm)
{
    clipMethod(avm, "getURL", [](Avm& a, MovieClip& clip, const std::vector<Value>& args) {
        const QString url = a.toString(arg(args, 0));
        const QString target = arg(args, 1).isUndefined() ? QString() : a.toString(args[1]);
        // The prefix is matched in any case, so "fscommand:quit" also reaches the host, which gets
        // the text after the ten-character prefix.
        static const QString fsCommand = QStringLiteral("FSCommand:");
        if (url.startsWith(fsCommand, Qt::CaseInsensitive))
            a.fsCommand(url.mid(fsCommand.size()), target);
        else if (const std::optional<int> level = levelNumber(target))
            loadMovieIntoLevel(a, *level, url);
        else
            navigateToUrl(a, url, target, variablesMethodNamed(a.toString(arg(args, 2))), clip.object());
        return Value();
    });
}

} // namespace swf
