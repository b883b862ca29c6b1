/*
 * Installs a fresh ScriptedUi as the process-wide Ui, restoring the previous one on destruction.
 */
#include "ScopedScriptedUi.h"

namespace player {

ScopedScriptedUi::ScopedScriptedUi() : ui_(new ScriptedUi)
{
    previous_ = Ui::Install(std::unique_ptr<Ui>(ui_));
}

ScopedScriptedUi::~ScopedScriptedUi()
{
    Ui::Install(std::move(previous_));
}

}  // namespace player
