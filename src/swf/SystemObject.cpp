/*
 * Builds the script-visible System object. It holds a capabilities object filled from fixed tables
 * of flags, strings and numbers, two calls that ignore their arguments, the Security members, and
 * an IME object whose getEnabled and setEnabled both answer false. installSystem is the entry
 * point, and it calls installCapabilities only once System exists.
 */
#include "SystemObject.h"

#include "AsBroadcaster.h"
#include "Avm.h"
#include "NativeClass.h"
#include "SecurityObject.h"

namespace swf {

namespace {

void installCapabilities(Avm& avm, Object* system)
{
    Object* capabilities = avm.newObject();
    system->setHidden(QStringLiteral("capabilities"), Value(capabilities));
    // Each table is copied into own properties of capabilities, one entry per property. Only the
    // value's type differs between the three tables.
    const std::pair<const char*, bool> flags[] = {
        {"avHardwareDisable", false}, {"hasAccessibility", false}, {"hasAudio", true}, {"hasAudioEncoder", true},
        {"hasEmbeddedVideo", true}, {"hasIME", false}, {"hasMP3", true}, {"hasPrinting", true},
        {"hasScreenBroadcast", false}, {"hasScreenPlayback", false}, {"hasStreamingAudio", true},
        {"hasStreamingVideo", true}, {"hasVideoEncoder", true}, {"isDebugger", false}, {"localFileReadDisable", false}};
    for (const auto& [name, value] : flags)
        capabilities->setOwn(QLatin1String(name), Value(value), true);
    const std::pair<const char*, const char*> texts[] = {
        {"language", "en"}, {"manufacturer", "Macromedia Linux"}, {"os", "Linux"}, {"playerType", "StandAlone"},
        {"screenColor", "color"}, {"version", "LNX 8,0,24,0"}};
    for (const auto& [name, value] : texts)
        capabilities->setOwn(QLatin1String(name), Value(QString::fromLatin1(value)), true);
    const std::pair<const char*, int> numbers[] = {
        {"pixelAspectRatio", 1}, {"screenDPI", 72}, {"screenResolutionX", 1536}, {"screenResolutionY", 864}};
    for (const auto& [name, value] : numbers)
        capabilities->setOwn(QLatin1String(name), Value(value), true);
    // serverString repeats the values of the tables above in one query string. A change to any
    // table needs the same change here, or scripts reading both will see them disagree.
    capabilities->setOwn(QStringLiteral("serverString"),
                         Value(QStringLiteral("A=t&SA=t&SV=t&EV=t&MP3=t&AE=t&VE=t&ACC=f&PR=t&SP=f&SB=f&DEB=f&V=LNX%208%2C0%2C24%2C0"
                                              "&M=Macromedia%20Linux&R=1536x864&DP=72&COL=color&AR=1.0&OS=Linux&L=en&PT=StandAlone&AVD=f&LFD=f")),
                         true);
}

} // namespace

void installSystem(Avm& avm)
{
    Object* system = globalObject(avm, "System");
    system->setOwn(QStringLiteral("useCodepage"), Value(false), true);
    // One shared do-nothing function serves both calls. It ignores every argument and returns
    // undefined.
    const auto nothing = [](Avm&, const Value&, const std::vector<Value>&) { return Value(); };
    method(system, "setClipboard", avm, nothing);
    method(system, "showSettings", avm, nothing);
    installCapabilities(avm, system);
    installSecurity(avm, system);
    // No input method editor here: it is never enabled.
    Object* ime = avm.newObject();
    system->setHidden(QStringLiteral("IME"), Value(ime));
    method(ime, "getEnabled", avm, [](Avm&, const Value&, const std::vector<Value>&) { return Value(false); });
    method(ime, "setEnabled", avm, [](Avm&, const Value&, const std::vector<Value>&) { return Value(false); });
    // Gives IME the broadcaster methods, so scripts that register listeners on it find the calls
    // they expect.
    makeBroadcaster(avm, ime);
}

} // namespace swf
