#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

/// An output stream that hands each line written to it to `translate` before `target` gets it:
/// vantorel-bom's messages, made in English by the code without Qt, in the user's language. A
/// line's leading carriage returns and erase-line sequences (the progress line's) pass as they
/// are; text flushed before its line ends (the progress line itself) passes untranslated. What
/// is left when the stream goes is written then.
class TranslatingStream
{
public:
    using Translate = std::function<std::string(const std::string &line)>;

    TranslatingStream(std::ostream &target, Translate translate);
    ~TranslatingStream();
    TranslatingStream(const TranslatingStream &) = delete;
    TranslatingStream &operator=(const TranslatingStream &) = delete;

    std::ostream &Stream() { return m_stream; }

private:
    class Buffer : public std::streambuf
    {
    public:
        Buffer(std::ostream &target, Translate translate);
        /// Writes what is held, translated when it is a whole line.
        void Pass(bool wholeLine);

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        std::ostream &m_target;
        Translate m_translate;
        std::string m_held;
    };

    Buffer m_buffer;
    std::ostream m_stream;
};
