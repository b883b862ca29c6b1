#pragma once

namespace swf {

class Avm;
class Object;

// System.security: the sandbox the movie plays in (a local file, with or without network access
// as the movie's file attributes ask) and the calls that widen access between domains, which
// change nothing for a player that reads only the course's own files.
void installSecurity(Avm& avm, Object* system);

} // namespace swf
