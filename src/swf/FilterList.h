#pragma once

namespace swf {

class ByteReader;

// Filters are not drawn yet; the records of a filter list are skipped by their sizes.
void skipFilters(ByteReader& in);

} // namespace swf
