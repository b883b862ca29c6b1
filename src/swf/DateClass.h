#pragma once

namespace swf {

class Avm;

// The Date class: dates in the local time zone with every getter and setter (UTC ones too),
// the constructor's argument forms, Date.UTC, and toString as the Flash Player prints a date.
void installDate(Avm& avm);

} // namespace swf
