/*
 * Splits a tag stream into tags. Each header's top 10 bits are the code and its low 6 bits the
 * length, with 0x3f meaning a 32-bit length follows; for example, 0x0043 is code 1 with 3 bytes of
 * body.
 */
#include "TagReader.h"

namespace swf {

TagReader::TagReader(const QByteArray& stream)
    : m_reader(stream)
{
}

std::optional<Tag> TagReader::next()
{
    if (m_done || m_reader.remaining() < 2)
        return std::nullopt;
    const quint16 header = m_reader.u16();
    Tag tag;
    tag.code = static_cast<TagCode>(header >> 6);
    qsizetype length = header & 0x3f;
    if (length == 0x3f) {
        if (m_reader.remaining() < 4) {
            m_done = true;
            return std::nullopt;
        }
        length = m_reader.u32();
    }
    m_sawEnd = tag.code == TagCode::End;
    // Once m_done is set, every later call returns nothing at once.
    if (m_sawEnd || length > m_reader.remaining()) {
        m_done = true;
        return std::nullopt;
    }
    tag.body = m_reader.bytes(length);
    return tag;
}

} // namespace swf
