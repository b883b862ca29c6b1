/*
 * Routes each control key to one of two table sets: the simple controls' tables when they list the
 * type, otherwise the content controls' tables. Applying, checking and examining all make that
 * same choice.
 */
#include "ControlKeys.h"

#include "ContentControlKeys.h"
#include "SimpleControlKeys.h"

namespace player {

namespace {

const KeyTables& TablesOf(const QString& type)
{
    const KeyTables& simple = SimpleControlKeyTables();
    // A type in neither set falls to the content tables, where Knows then finds no table and
    // returns false.
    return simple.count(type) ? simple : ContentControlKeyTables();
}

}  // namespace

void ControlKeys::Apply(QObject* control, const QString& type, const QString& key, const QString& value)
{
    ApplyKeyRow(TablesOf(type), scene_, control, type, key, value);
}

bool ControlKeys::Knows(const QString& type, const QString& key)
{
    const KeyTables& tables = TablesOf(type);
    const auto table = tables.find(type);
    return table != tables.end() && table->second.count(key) > 0;
}

void ControlKeys::Examine(KeyExaminer& examiner, const QString& type, const QString& key, const QString& value)
{
    ExamineKeyRow(TablesOf(type), examiner, type, key, value);
}

}  // namespace player
