#pragma once

namespace swf {

class Avm;

// The XMLNode and XML classes: node properties (nodeName, childNodes, firstChild, …) as
// accessors of XMLNode.prototype, tree editing, markup, parsing and loading.
void installXml(Avm& avm);

} // namespace swf
