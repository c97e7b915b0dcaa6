/*
 * Gathers stream output in a string and hands it to WholeFile::WriteAll whenever 64 KiB or more
 * have built up. The first errno is kept and later text is discarded while the stream still sees
 * success, so a writer ends with Finish() to learn of a failure.
 */
#include "DescriptorBuffer.h"

#include "reports/WholeFile.h"

namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd)
{
    buffer_.reserve(kPiece);
}

// Does not drain: text still buffered here is lost unless Finish() or a flush came before.
DescriptorBuffer::~DescriptorBuffer() = default;

void DescriptorBuffer::Drain()
{
    if (error_ == 0 && !buffer_.empty()) {
        error_ = reports::WholeFile::WriteAll(fd_, buffer_);
    }
    buffer_.clear();
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        buffer_ += traits_type::to_char_type(c);
        if (buffer_.size() >= kPiece) {
            Drain();
        }
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char *s, std::streamsize n)
{
    buffer_.append(s, static_cast<std::size_t>(n));
    if (buffer_.size() >= kPiece) {
        Drain();
    }
    return n;
}

int DescriptorBuffer::sync()
{
    Drain();
    return 0;
}

int DescriptorBuffer::Finish()
{
    Drain();
    return error_;
}
