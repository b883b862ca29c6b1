#pragma once

namespace swf {

class Avm;

// PrintJob: the player prints nothing, so start() answers as a user who cancels the print
// dialog would (false), and addPage() and send() do nothing. The page and paper sizes stay 0.
void installPrintJob(Avm& avm);

} // namespace swf
