#include "TranslatingStream.h"

#include <utility>

TranslatingStream::TranslatingStream(std::ostream &target, Translate translate)
    : m_buffer(target, std::move(translate)), m_stream(&m_buffer)
{
}

TranslatingStream::~TranslatingStream()
{
    m_buffer.Pass(false);
}

TranslatingStream::Buffer::Buffer(std::ostream &target, Translate translate)
    : m_target(target), m_translate(std::move(translate))
{
}

void TranslatingStream::Buffer::Pass(bool wholeLine)
{
    if (!wholeLine) {
        m_target << m_held << std::flush;
        m_held.clear();
        return;
    }
    // The progress line's own controls stay in front of the message.
    std::size_t start = 0;
    while (start < m_held.size()) {
        if (m_held[start] == '\r') {
            ++start;
        } else if (m_held.compare(start, 3, "\033[K") == 0) {
            start += 3;
        } else {
            break;
        }
    }
    m_target << m_held.substr(0, start) << m_translate(m_held.substr(start)) << '\n';
    m_held.clear();
}

TranslatingStream::Buffer::int_type TranslatingStream::Buffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    if (traits_type::to_char_type(c) == '\n') {
        Pass(true);
    } else {
        m_held += traits_type::to_char_type(c);
    }
    return c;
}

int TranslatingStream::Buffer::sync()
{
    // A flush in the middle of a line is the progress line's: shown as it is, at once.
    if (!m_held.empty()) {
        Pass(false);
    } else {
        m_target.flush();
    }
    return 0;
}
