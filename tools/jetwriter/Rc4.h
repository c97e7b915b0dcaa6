#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace jet::detail {

/// The RC4 stream cipher, which Jet uses to mask part of the header page. Encoding and
/// decoding are the same operation.
class Rc4
{
public:
    static void apply(const std::array<std::uint8_t, 4> &key, std::uint8_t *data, std::size_t size);
};

}  // namespace jet::detail
