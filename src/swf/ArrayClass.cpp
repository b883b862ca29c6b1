#include "ArrayClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

namespace swf {

namespace {

using Args = std::vector<Value>;

enum SortOption : int {
    CaseInsensitive = 1,
    Descending = 2,
    UniqueSort = 4,
    ReturnIndexedArray = 8,
    Numeric = 16,
};

ArrayObject* arrayOf(const Value& self)
{
    return self.object() ? dynamic_cast<ArrayObject*>(self.object()) : nullptr;
}

// Array methods work on any object with a length and indexed properties; arrays go the short way.
qint32 lengthOf(Avm& avm, Object& list)
{
    if (auto* array = dynamic_cast<ArrayObject*>(&list))
        return array->length();
    return avm.toInt32(avm.getMember(Value(&list), QStringLiteral("length")));
}

Value itemAt(Avm& avm, Object& list, qint32 index)
{
    if (auto* array = dynamic_cast<ArrayObject*>(&list))
        return array->at(index);
    return avm.getMember(Value(&list), QString::number(index));
}

// The items 0 .. length - 1, holes as undefined, charged as one action each so that a huge
// length stops the script before anything is built.
std::vector<Value> itemsOf(Avm& avm, Object& list)
{
    const qint32 length = std::max(lengthOf(avm, list), 0);
    avm.countInstructions(length);
    if (auto* array = dynamic_cast<ArrayObject*>(&list))
        return array->items();
    std::vector<Value> items;
    for (qint32 i = 0; i < length; ++i)
        items.push_back(itemAt(avm, list, i));
    return items;
}

// Makes the list hold exactly these items.
void assign(Avm& avm, Object& list, const std::vector<Value>& items)
{
    if (auto* array = dynamic_cast<ArrayObject*>(&list)) {
        array->assign(items);
        return;
    }
    const qint32 oldLength = lengthOf(avm, list);
    avm.countInstructions(std::max<qint64>(oldLength, qint64(items.size())));
    for (std::size_t i = 0; i < items.size(); ++i)
        avm.setMember(Value(&list), QString::number(i), items[i]);
    for (qint32 i = qint32(items.size()); i < oldLength; ++i)
        list.removeOwn(QString::number(i), true);
    avm.setMember(Value(&list), QStringLiteral("length"), Value(double(items.size())));
}

QString join(Avm& avm, Object& list, const QString& separator)
{
    QStringList parts;
    qsizetype length = 0;
    const qint32 count = lengthOf(avm, list);
    for (qint32 i = 0; i < count; ++i) {
        avm.countInstruction();
        const Value item = itemAt(avm, list, i);
        parts << (item.isUndefined() ? QStringLiteral("undefined") : avm.toString(item));
        length += parts.back().size() + separator.size();
        if (length > Avm::kMaxTextLength)
            avm.chargeText(length);   // stops the script before the text is built
    }
    avm.chargeText(length);
    return parts.join(separator);
}

// A position argument of slice and splice: negative counts from the end, clamped to the array.
qint64 position(Avm& avm, const Value& value, qint64 length)
{
    const qint64 n = avm.toInt32(value);
    return n < 0 ? std::max<qint64>(0, length + n) : std::min(n, length);
}

// Sorts by a three-way comparison that scripts supply, so it may be inconsistent: a merge sort
// that stays in bounds whatever the comparison answers, and keeps equal items in their order.
void mergeSort(std::vector<std::size_t>& order, const std::function<int(std::size_t, std::size_t)>& compare)
{
    std::vector<std::size_t> buffer(order.size());
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t left = 0; left < order.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, order.size());
            const std::size_t right = std::min(left + 2 * width, order.size());
            std::size_t i = left, j = middle, out = left;
            while (i < middle && j < right)
                buffer[out++] = compare(order[j], order[i]) < 0 ? order[j++] : order[i++];
            std::copy(order.begin() + qsizetype(i), order.begin() + qsizetype(middle), buffer.begin() + qsizetype(out));
            out += middle - i;
            std::copy(order.begin() + qsizetype(j), order.begin() + qsizetype(right), buffer.begin() + qsizetype(out));
        }
        order.swap(buffer);
    }
}

int sign(double number)
{
    return number < 0 ? -1 : number > 0 ? 1 : 0;
}

// Folds only the letters A to Z: the case of other letters still counts.
QChar asciiLower(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

int compareAsciiFolded(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar x = asciiLower(a.at(i));
        const QChar y = asciiLower(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return sign(static_cast<double>(a.size() - b.size()));
}

// The default comparison: as text (A to Z folded when asked); with NUMERIC two numbers compare
// as numbers, NaN after all of them.
int compareValues(Avm& avm, const Value& a, const Value& b, int options)
{
    if ((options & Numeric) && a.isNumber() && b.isNumber()) {
        if (std::isnan(a.number()) || std::isnan(b.number()))
            return int(std::isnan(a.number())) - int(std::isnan(b.number()));
        return sign(a.number() - b.number());
    }
    auto text = [&avm](const Value& v) { return v.isUndefined() ? QStringLiteral("undefined") : avm.toString(v); };
    if (options & CaseInsensitive)
        return compareAsciiFolded(text(a), text(b));
    return sign(text(a).compare(text(b)));
}

using Comparison = std::function<int(const Value&, const Value&)>;

// Sorts the array by the comparison and the options (UNIQUESORT, RETURNINDEXEDARRAY,
// DESCENDING) and returns what sort and sortOn return.
Value sortArray(Avm& avm, Object& array, int options, const Comparison& compare)
{
    const std::vector<Value> items = itemsOf(avm, array);
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    bool duplicate = false;
    mergeSort(order, [&](std::size_t a, std::size_t b) {
        avm.countInstruction();
        const int result = compare(items[a], items[b]);
        duplicate = duplicate || result == 0;
        return (options & Descending) ? -result : result;
    });
    if ((options & UniqueSort) && duplicate)
        return Value(0);
    if (options & ReturnIndexedArray) {
        ArrayObject* indices = avm.newArray();
        for (std::size_t index : order)
            indices->push(Value(double(index)));
        return Value(indices);
    }
    std::vector<Value> sorted;
    sorted.reserve(order.size());
    for (std::size_t index : order)
        sorted.push_back(items[index]);
    assign(avm, array, sorted);
    return Value(&array);
}

// sort(), sort(options), sort(compare[, options]); the last number given is the options. Any
// other first argument makes no sort.
Value sort(Avm& avm, Object& array, const Args& args)
{
    const Value first = arg(args, 0);
    const Value second = arg(args, 1);
    if (!args.empty() && !first.isObject() && !first.isNumber())
        return Value();
    const int options = avm.toInt32(second.isNumber() ? second : first.isNumber() ? first : Value());
    if (!first.isObject())
        return sortArray(avm, array, options, [&](const Value& a, const Value& b) { return compareValues(avm, a, b, options); });
    return sortArray(avm, array, options, [&](const Value& a, const Value& b) {
        const double result = avm.toNumber(avm.call(first, Value(), {a, b}));
        return std::isnan(result) ? 0 : sign(result);
    });
}

// sortOn(field, options) or sortOn([fields], [options per field]); the first field's options
// decide UNIQUESORT, RETURNINDEXEDARRAY. Options that do not match the fields are ignored.
Value sortOn(Avm& avm, Object& array, const Args& args)
{
    if (args.empty())
        return Value();
    std::vector<QString> fields;
    std::vector<int> options;
    if (ArrayObject* names = arrayOf(args[0])) {
        for (const Value& name : itemsOf(avm, *names))
            fields.push_back(avm.toString(name));
    } else if (!args[0].isUndefined()) {
        fields.push_back(avm.toString(args[0]));
    }
    if (ArrayObject* list = arrayOf(arg(args, 1))) {
        for (const Value& option : itemsOf(avm, *list))
            options.push_back(avm.toInt32(option));
    } else if (arg(args, 1).isNumber()) {
        options.assign(fields.size(), avm.toInt32(args[1]));
    }
    if (options.size() != fields.size())
        options.assign(fields.size(), 0);
    if (fields.empty())
        return Value(&array);
    return sortArray(avm, array, options.front(), [&](const Value& a, const Value& b) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Only objects have fields; the options' DESCENDING is applied per field.
            const Value x = a.isObject() ? avm.getMember(a, fields[i]) : Value();
            const Value y = b.isObject() ? avm.getMember(b, fields[i]) : Value();
            const int result = compareValues(avm, x, y, options[i]);
            if (result != 0)
                return (options[i] & Descending) && i > 0 ? -result : result;
        }
        return 0;
    });
}

Value splice(Avm& avm, Object& array, const Args& args)
{
    if (arg(args, 0).isUndefined() || (args.size() > 1 && args[1].isUndefined()))
        return Value();
    std::vector<Value> items = itemsOf(avm, array);
    const qint64 length = static_cast<qint64>(items.size());
    const qint64 start = position(avm, args[0], length);
    const qint64 count = args.size() > 1 ? avm.toInt32(args[1]) : length - start;
    if (count < 0)
        return Value();
    const auto from = items.begin() + start;
    const auto to = from + std::min(count, length - start);
    ArrayObject* removed = avm.newArray(std::vector<Value>(from, to));
    const auto at = items.erase(from, to);
    if (args.size() > 2)
        items.insert(at, args.begin() + 2, args.end());
    assign(avm, array, items);
    return Value(removed);
}

Value concat(Avm& avm, Object& array, const Args& args)
{
    std::vector<Value> items = itemsOf(avm, array);
    for (const Value& item : args) {
        if (ArrayObject* other = arrayOf(item)) {
            const std::vector<Value> more = itemsOf(avm, *other);
            items.insert(items.end(), more.begin(), more.end());
        } else {
            items.push_back(item);
        }
    }
    return Value(avm.newArray(items));
}

Value slice(Avm& avm, Object& array, const Args& args)
{
    const std::vector<Value> items = itemsOf(avm, array);
    const qint64 length = static_cast<qint64>(items.size());
    const qint64 start = position(avm, arg(args, 0), length);
    const qint64 end = arg(args, 1).isUndefined() ? length : position(avm, args[1], length);
    if (end <= start)
        return Value(avm.newArray());
    return Value(avm.newArray(std::vector<Value>(items.begin() + start, items.begin() + end)));
}

// Adds a method that works on objects; on anything else it does nothing and returns undefined.
using ArrayMethod = std::function<Value(Avm&, Object&, const Args&)>;
void arrayMethod(Avm& avm, const char* name, ArrayMethod body)
{
    method(avm.arrayPrototype(), name, avm, [body = std::move(body)](Avm& a, const Value& self, const Args& args) {
        return self.object() ? body(a, *self.object(), args) : Value();
    });
}

void installEndMethods(Avm& avm)
{
    arrayMethod(avm, "push", [](Avm& a, Object& list, const Args& args) {
        if (auto* array = dynamic_cast<ArrayObject*>(&list)) {
            for (const Value& item : args)
                array->push(item);
            return Value(array->length());
        }
        std::vector<Value> items = itemsOf(a, list);
        items.insert(items.end(), args.begin(), args.end());
        assign(a, list, items);
        return Value(double(items.size()));
    });
    arrayMethod(avm, "pop", [](Avm& a, Object& list, const Args&) {
        if (auto* array = dynamic_cast<ArrayObject*>(&list)) {
            const Value last = array->length() > 0 ? array->at(array->length() - 1) : Value();
            array->setLength(std::max(array->length() - 1, 0));
            return last;
        }
        std::vector<Value> items = itemsOf(a, list);
        const Value last = items.empty() ? Value() : items.back();
        if (!items.empty())
            items.pop_back();
        assign(a, list, items);
        return last;
    });
    arrayMethod(avm, "shift", [](Avm& a, Object& list, const Args&) {
        std::vector<Value> items = itemsOf(a, list);
        if (items.empty())
            return Value();
        const Value first = items.front();
        items.erase(items.begin());
        assign(a, list, items);
        return first;
    });
    arrayMethod(avm, "unshift", [](Avm& a, Object& list, const Args& args) {
        std::vector<Value> items = itemsOf(a, list);
        items.insert(items.begin(), args.begin(), args.end());
        assign(a, list, items);
        return Value(double(items.size()));
    });
}

void installWholeMethods(Avm& avm)
{
    arrayMethod(avm, "join", [](Avm& a, Object& array, const Args& args) {
        return Value(join(a, array, arg(args, 0).isUndefined() ? QStringLiteral(",") : a.toString(args[0])));
    });
    arrayMethod(avm, "toString", [](Avm& a, Object& array, const Args&) {
        return Value(join(a, array, QStringLiteral(",")));
    });
    arrayMethod(avm, "reverse", [](Avm& a, Object& array, const Args&) {
        std::vector<Value> items = itemsOf(a, array);
        std::reverse(items.begin(), items.end());
        assign(a, array, items);
        return Value(&array);
    });
    arrayMethod(avm, "concat", concat);
    arrayMethod(avm, "slice", slice);
    arrayMethod(avm, "splice", splice);
    arrayMethod(avm, "sort", sort);
    arrayMethod(avm, "sortOn", sortOn);
}

} // namespace

void installArray(Avm& avm)
{
    FunctionObject* constructor = defineClass(avm, "Array", avm.arrayPrototype(), [](Avm& a, const Value&, const Args& args) {
        ArrayObject* array = a.newArray();
        if (args.size() == 1 && args[0].isNumber())
            array->setLength(a.toInt32(args[0]));
        else
            for (const Value& item : args)
                array->push(item);
        return Value(array);
    });
    const std::pair<const char*, int> constants[] = {{"CASEINSENSITIVE", CaseInsensitive}, {"DESCENDING", Descending},
                                                     {"UNIQUESORT", UniqueSort}, {"RETURNINDEXEDARRAY", ReturnIndexedArray},
                                                     {"NUMERIC", Numeric}};
    for (const auto& [name, value] : constants)
        constructor->setHidden(QLatin1String(name), Value(value));
    installEndMethods(avm);
    installWholeMethods(avm);
}

} // namespace swf
