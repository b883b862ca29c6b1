/*
 * Implements the script Date class on ECMA-262 calendar arithmetic. A DateObject holds one UTC
 * millisecond count, or NaN when the date is invalid. Getters split that count into Fields, first
 * shifting by the system zone offset for the local ones. Setters overwrite some Fields, rebuild a
 * time with makeDate and convert it back to UTC. The constructor takes no argument (the present
 * time), one time value, or local year, month and smaller fields, and text renders a time for
 * toString.
 */
#include "DateClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

constexpr double kMsPerDay = 86400000;
// This is 100,000,000 days in milliseconds; setTime turns any time beyond it in either direction
// into NaN.
constexpr double kMaxTime = 8.64e15;

// A Date: milliseconds since 1970 in UTC, NaN for an invalid date.
class DateObject : public Object {
public:
    DateObject(Object* prototype, double time) : Object(prototype), m_time(time) {}
    double time() const { return m_time; }
    // Fractions are truncated toward zero, so 1.9 becomes 1 and -1.9 becomes -1. Infinities, NaN
    // and times past kMaxTime become NaN.
    void setTime(double time) { m_time = std::isfinite(time) && std::fabs(time) <= kMaxTime ? std::trunc(time) : std::nan(""); }
    QString className() const override { return QStringLiteral("Date"); }

private:
    double m_time;
};

// The calendar arithmetic of ECMA-262, which ActionScript's Date follows.
double positiveModulo(double a, double b)
{
    const double r = std::fmod(a, b);
    // fmod keeps the sign of a, so -1 mod 7 is -1, and adding b gives 6. This maps times before
    // 1970 onto the right day and weekday.
    return r < 0 ? r + b : r;
}

// Floor rather than truncation, so t = -1, the last millisecond of 1969, falls on day -1.
double day(double t) { return std::floor(t / kMsPerDay); }
double dayFromYear(double y)
{
    // Gives the day number of 1 January of year y. For example, 1973 gives 3·365 + 1 = 1096, where
    // the 1 counts 29 February 1972.
    return 365 * (y - 1970) + std::floor((y - 1969) / 4) - std::floor((y - 1901) / 100) + std::floor((y - 1601) / 400);
}
bool leap(double y) { return std::fmod(y, 4) == 0 && (std::fmod(y, 100) != 0 || std::fmod(y, 400) == 0); }

double yearFromTime(double t)
{
    // Starts from an estimate based on the mean Gregorian year and then corrects by whole years
    // until t lies at or after the start of y and before the start of y+1.
    double y = std::floor(day(t) / 365.2425) + 1970;
    while (dayFromYear(y) * kMsPerDay > t)
        --y;
    while (dayFromYear(y + 1) * kMsPerDay <= t)
        ++y;
    return y;
}

// Day of the year of the first day of each month.
double monthStart(int month, bool leapYear)
{
    static const int starts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    // A leap year adds one day to the start of every month from March (index 2) on.
    return starts[month] + (leapYear && month >= 2 ? 1 : 0);
}

struct Fields {
    double year, month, date, hours, minutes, seconds, ms, weekDay;
};

Fields fieldsOf(double t)
{
    const double year = yearFromTime(t);
    const double inYear = day(t) - dayFromYear(year);
    int month = 0;
    // Steps forward while the day of the year has reached the next month's start; month stops at
    // 11, so December takes the rest of the year.
    while (month < 11 && inYear >= monthStart(month + 1, leap(year)))
        ++month;
    const double inDay = positiveModulo(t, kMsPerDay);
    return {year,
            double(month),
            inYear - monthStart(month, leap(year)) + 1,
            std::floor(inDay / 3600000),
            std::fmod(std::floor(inDay / 60000), 60),
            std::fmod(std::floor(inDay / 1000), 60),
            std::fmod(inDay, 1000),
            positiveModulo(day(t) + 4, 7)};
}

double makeDay(double year, double month, double date)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date))
        return std::nan("");
    // Months outside 0..11 carry into the year: month 13 of 2004 becomes month 1 of 2005, and
    // month -1 becomes month 11 of the year before.
    const double y = std::trunc(year) + std::floor(std::trunc(month) / 12);
    const double m = positiveModulo(std::trunc(month), 12);
    // Years beyond ±400000 are rejected before the arithmetic; such years already lie past
    // kMaxTime.
    if (std::fabs(y) > 400000)
        return std::nan("");
    // The date is added as an offset, so date 0 or 32 rolls into the neighbouring month.
    return dayFromYear(y) + monthStart(int(m), leap(y)) + std::trunc(date) - 1;
}

double makeTime(double hours, double minutes, double seconds, double ms)
{
    // No field is range-checked, so 25 hours simply adds more than a day.
    return std::trunc(hours) * 3600000 + std::trunc(minutes) * 60000 + std::trunc(seconds) * 1000 + std::trunc(ms);
}

double makeDate(const Fields& f)
{
    return makeDay(f.year, f.month, f.date) * kMsPerDay + makeTime(f.hours, f.minutes, f.seconds, f.ms);
}

// Milliseconds the local zone is ahead of UTC at a UTC time (daylight saving included).
double zoneOffset(double utc)
{
    // A non-finite time cannot be turned into a qint64, so it gets offset 0 and stays non-finite
    // through toLocal and toUtc.
    if (!std::isfinite(utc))
        return 0;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(utc), QTimeZone::utc());
    return QTimeZone::systemTimeZone().offsetFromUtc(at) * 1000.0;
}

double toLocal(double utc) { return utc + zoneOffset(utc); }
// The local time is first shifted by the offset at itself, read as if it were UTC, and the offset
// at that estimate is then used. For example, in UTC+1, local 12:00 gives an estimate of 11:00
// UTC, whose offset of one hour yields 11:00 UTC.
double toUtc(double local) { return local - zoneOffset(local - zoneOffset(local)); }

DateObject* dateOf(const Value& self)
{
    return self.object() ? dynamic_cast<DateObject*>(self.object()) : nullptr;
}

double now()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

// "Sat Jan 1 00:00:00 GMT-0800 2005", as the player prints a date.
QString text(double time)
{
    if (std::isnan(time))
        return QStringLiteral("Invalid Date");
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Fields f = fieldsOf(toLocal(time));
    // The fields come from local time and the GMT part from the offset at the UTC time, in
    // minutes; -480 prints GMT-0800.
    const int offset = int(zoneOffset(time) / 60000);
    return QStringLiteral("%1 %2 %3 %4:%5:%6 GMT%7%8%9 %10")
        .arg(QLatin1String(days[int(f.weekDay)]), QLatin1String(months[int(f.month)]))
        .arg(int(f.date))
        .arg(int(f.hours), 2, 10, QLatin1Char('0'))
        .arg(int(f.minutes), 2, 10, QLatin1Char('0'))
        .arg(int(f.seconds), 2, 10, QLatin1Char('0'))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
        .arg(qint64(f.year));
}

// The time of constructor-style arguments: year (0 to 99 meaning 1900 on), month, date, hours,
// minutes, seconds, milliseconds; missing ones count as the start of their unit.
double timeOfFields(Avm& avm, const Args& args)
{
    double values[7] = {0, 0, 1, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 7 && i < args.size(); ++i)
        values[i] = avm.toNumber(args[i]);
    // Only years 0 to 99 are shifted: 5 means 1905, while 100 and negative years stay as given.
    if (values[0] >= 0 && values[0] <= 99)
        values[0] += 1900;
    // makeDate does not read weekDay, so 0 is passed for it.
    return makeDate({values[0], values[1], values[2], values[3], values[4], values[5], values[6], 0});
}

using FieldPointer = double Fields::*;

// Getters: a field of the local or the UTC time.
void installGetters(Avm& avm, Object* proto)
{
    // Each name yields a local and a UTC method, such as getHours and getUTCHours, and both read
    // the field through a pointer to a Fields member.
    const std::pair<const char*, FieldPointer> fields[] = {
        {"FullYear", &Fields::year}, {"Month", &Fields::month}, {"Date", &Fields::date}, {"Day", &Fields::weekDay},
        {"Hours", &Fields::hours}, {"Minutes", &Fields::minutes}, {"Seconds", &Fields::seconds},
        {"Milliseconds", &Fields::ms}};
    for (const auto& [name, field] : fields) {
        for (const bool utc : {false, true}) {
            const QByteArray methodName = QByteArray(utc ? "getUTC" : "get") + name;
            method(proto, methodName.constData(), avm, [field = field, utc](Avm&, const Value& self, const Args&) {
                DateObject* date = dateOf(self);
                if (!date)
                    return Value();
                // An invalid date gives NaN from every one of these getters instead of running the
                // calendar arithmetic on NaN.
                if (std::isnan(date->time()))
                    return Value(std::nan(""));
                return Value(fieldsOf(utc ? date->time() : toLocal(date->time())).*field);
            });
        }
    }
    method(proto, "getYear", avm, [](Avm&, const Value& self, const Args&) {
        DateObject* date = dateOf(self);
        // This is the local year minus 1900, so 2005 reads as 105.
        return date ? Value(fieldsOf(toLocal(date->time())).year - 1900) : Value();
    });
    method(proto, "getTime", avm, [](Avm&, const Value& self, const Args&) {
        DateObject* date = dateOf(self);
        return date ? Value(date->time()) : Value();
    });
    method(proto, "valueOf", avm, [](Avm&, const Value& self, const Args&) {
        DateObject* date = dateOf(self);
        return date ? Value(date->time()) : Value();
    });
    method(proto, "getTimezoneOffset", avm, [](Avm&, const Value& self, const Args&) {
        DateObject* date = dateOf(self);
        // The sign is inverted and the unit is minutes, so a zone eight hours behind UTC gives
        // 480.
        return date ? Value(-zoneOffset(date->time()) / 60000) : Value();
    });
    method(proto, "toString", avm, [](Avm&, const Value& self, const Args&) {
        DateObject* date = dateOf(self);
        return date ? Value(text(date->time())) : Value();
    });
}

// Setters: the given fields in order from the named one, the others kept; the new time returned.
void installSetters(Avm& avm, Object* proto)
{
    // Each setter takes its named field followed by the smaller ones, in the order setHours(hours,
    // minutes, seconds, ms) expects.
    const std::pair<const char*, std::vector<FieldPointer>> setters[] = {
        {"FullYear", {&Fields::year, &Fields::month, &Fields::date}},
        {"Month", {&Fields::month, &Fields::date}},
        {"Date", {&Fields::date}},
        {"Hours", {&Fields::hours, &Fields::minutes, &Fields::seconds, &Fields::ms}},
        {"Minutes", {&Fields::minutes, &Fields::seconds, &Fields::ms}},
        {"Seconds", {&Fields::seconds, &Fields::ms}},
        {"Milliseconds", {&Fields::ms}}};
    for (const auto& [name, order] : setters) {
        for (const bool utc : {false, true}) {
            const QByteArray methodName = QByteArray(utc ? "setUTC" : "set") + name;
            method(proto, methodName.constData(), avm, [order = order, utc](Avm& a, const Value& self, const Args& args) {
                DateObject* date = dateOf(self);
                if (!date)
                    return Value();
                // An invalid date is treated as time 0 so the given fields have a full date to be
                // merged into.
                const double base = std::isnan(date->time()) ? 0 : date->time();
                Fields f = fieldsOf(utc ? base : toLocal(base));
                // At least one field is always written, so a call with no arguments still sets the
                // first field from the undefined argument. Arguments beyond the setter's fields
                // are ignored.
                for (std::size_t i = 0; i < order.size() && i < std::max<std::size_t>(args.size(), 1); ++i)
                    f.*order[i] = a.toNumber(arg(args, i));
                const double time = makeDate(f);
                // Local setters rebuild a local time, which is converted back to UTC before it is
                // stored. setTime then applies the truncation and range rules.
                date->setTime(utc ? time : toUtc(time));
                return Value(date->time());
            });
        }
    }
    method(proto, "setYear", avm, [](Avm& a, const Value& self, const Args& args) {
        DateObject* date = dateOf(self);
        if (!date)
            return Value();
        // Like the local setters, an invalid date starts from 0. Only the year changes, and the
        // 0-to-99 rule maps 99 to 1999.
        Fields f = fieldsOf(toLocal(std::isnan(date->time()) ? 0 : date->time()));
        f.year = a.toNumber(arg(args, 0));
        if (f.year >= 0 && f.year <= 99)
            f.year += 1900;
        date->setTime(toUtc(makeDate(f)));
        return Value(date->time());
    });
    method(proto, "setTime", avm, [](Avm& a, const Value& self, const Args& args) {
        DateObject* date = dateOf(self);
        if (!date)
            return Value();
        // The number is stored directly as UTC milliseconds, subject to setTime's truncation and
        // range check.
        date->setTime(a.toNumber(arg(args, 0)));
        return Value(date->time());
    });
}

} // namespace

void installDate(Avm& avm)
{
    Object* proto = avm.newObject();
    FunctionObject* constructor = defineClass(avm, "Date", proto, [proto](Avm& a, const Value& self, const Args& args) {
        if (!isNewInstance(self, proto))
            return Value(text(now()));   // called as a function: the present time as text
        // A new DateObject is built with self's prototype and returned; self itself is not used to
        // hold the time.
        auto* date = a.make<DateObject>(self.object()->prototype(), now());
        // One defined argument is a UTC time in milliseconds, and two or more are local fields.
        // With no argument or a single undefined one, the present time is kept.
        if (args.size() == 1 && !args[0].isUndefined())
            date->setTime(a.toNumber(args[0]));
        else if (args.size() > 1)
            date->setTime(toUtc(timeOfFields(a, args)));
        return Value(date);
    });
    method(constructor, "UTC", avm, [](Avm& a, const Value&, const Args& args) {
        // Reads the same fields as UTC with no zone conversion and applies setTime's range limit.
        const double time = timeOfFields(a, args);
        return Value(std::isfinite(time) && std::fabs(time) <= kMaxTime ? time : std::nan(""));
    });
    installGetters(avm, proto);
    installSetters(avm, proto);
}

} // namespace swf
