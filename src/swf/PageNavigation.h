#pragma once

#include <QString>

namespace swf {

class Avm;
class Object;

// The way GetURL sends a timeline's variables along (its flags' low bits): none, GET or POST.
enum class VariablesMethod { None = 0, Get = 1, Post = 2 };
// The method a script names ("GET", "post"); anything else sends no variables.
VariablesMethod variablesMethodNamed(const QString& name);

// Asks the host to open a page in a browser window, as getURL does for a target that is neither
// a clip nor a level. Window names "blank" and "_blank" in any case mean a new window; other
// names pass as they are. The variables are the enumerable ones of the object, when sent.
void navigateToUrl(Avm& avm, const QString& url, const QString& target, VariablesMethod method, Object* variables);

// MovieClip.getURL(url, window, method): FSCommand calls, movies for levels, pages for windows.
void installClipGetUrl(Avm& avm);

} // namespace swf
