#pragma once

#include <QString>
#include <vector>

namespace swf {

class Avm;
class Object;
class XmlNode;

// Reads XML text into a document node the way the Flash Player does: leniently, keeping what it
// read before an error and reporting the error as a status code. Comments are dropped; the XML
// declaration and the DOCTYPE are kept as text. Works with lists of its own, not recursion, so
// that deeply nested text cannot exhaust the call stack.
class XmlParser {
public:
    enum Status {
        Ok = 0,
        CdataNotTerminated = -2,
        DeclarationNotTerminated = -3,
        DoctypeNotTerminated = -4,
        CommentNotTerminated = -5,
        MalformedElement = -6,
        AttributeNotTerminated = -8,
        MissingEndTag = -9,
        EndTagWithoutStart = -10,
    };

    struct Result {
        int status = Ok;
        QString xmlDecl;       // empty when there was none
        QString docTypeDecl;
        std::vector<XmlNode*> identified;   // elements with an "id" attribute, in order
    };

    // New nodes get the node prototype (XMLNode.prototype).
    XmlParser(Avm& avm, XmlNode& document, Object* nodePrototype, bool ignoreWhite);

    // Adds the nodes of the text below the document node.
    Result parse(const QString& text);

private:
    bool atTag();
    int readMarkup(qsizetype end, qsizetype skip);
    int readEndTag();
    int readElement();
    int readAttributes(XmlNode& element);
    int readAttributeList(std::vector<std::pair<QString, QString>>& attributes);
    void readText();
    void addText(const QString& text);
    XmlNode* addNode(int type);
    QString readName();
    void skipSpace();

    Avm& m_avm;
    Object* m_nodePrototype;
    bool m_ignoreWhite;
    QString m_text;
    qsizetype m_pos = 0;
    std::vector<XmlNode*> m_open;
    Result m_result;
};

// The text with its entities (&amp; &lt; &gt; &quot; &apos; &#N; &#xN;) replaced.
QString unescapeXml(const QString& text);

} // namespace swf
