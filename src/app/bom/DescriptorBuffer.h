#pragma once

#include <streambuf>
#include <string>

/// A stream buffer that writes to an open file descriptor in pieces of 64 KiB, so that a long
/// output is written as it is made instead of held whole. A failed write is kept, not thrown:
/// what follows is dropped and Error() gives the errno of the first failure (0 for none).
class DescriptorBuffer : public std::streambuf
{
public:
    explicit DescriptorBuffer(int fd);
    ~DescriptorBuffer() override;

    /// Writes what is buffered; the errno of the first failure so far, or 0.
    int Finish();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *s, std::streamsize n) override;
    int sync() override;

private:
    void Drain();

    int fd_;
    int error_ = 0;
    std::string buffer_;
};
