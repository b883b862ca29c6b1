/*
 * Runs a callback and reports any AppError or std::exception that escapes it through the Ui; other
 * exceptions still propagate.
 */
#include "ErrorGuard.h"

#include "AppError.h"
#include "Ui.h"

#include <exception>

namespace player {

void GuardedCall(const std::function<void()>& work)
{
    try {
        work();
    } catch (const AppError& error) {
        Ui::Instance().ReportError(error.text());
    } catch (const std::exception& error) {
        Ui::Instance().ReportError(QString::fromUtf8(error.what()));
    }
}

}  // namespace player
