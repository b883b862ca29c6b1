/*
 * Checks that GuardedCall runs its work exactly once and turns an escaping AppError or
 * std::exception into one ReportError call carrying the exception's text. Work that throws nothing
 * must reach the UI not at all. Each case gets its own ScopedScriptedUi, so recorded calls do not
 * carry over between cases.
 */
#include "ErrorGuard.h"

#include "AppError.h"
#include "QtPrinters.h"
#include "ScopedScriptedUi.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace player;

namespace {

TEST(ErrorGuardTest, ReportsWhatEscapesOnceAndGoesOn)
{
    struct Case {
        std::function<void()> work;
        QStringList reports;
    };
    const Case cases[] = {
        {[] { throw AppError(AppError::Kind::ResourceNotFound, "GetData. Не найден файл: x.txt"); },
         {"GetData. Не найден файл: x.txt"}},
        {[] { throw std::runtime_error("'abc' is not a valid integer value"); },
         {"'abc' is not a valid integer value"}},
        {[] {}, {}},
    };
    for (const Case& c : cases) {
        ScopedScriptedUi ui;
        int runs = 0;
        GuardedCall([&] {
            ++runs;
            c.work();
        });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ui->Texts(ScriptedUi::Kind::ReportError), c.reports);
        // Counting every UI call makes sure nothing besides the report was shown.
        EXPECT_EQ(ui->Calls().size(), size_t(c.reports.size()));
    }
}

}  // namespace
