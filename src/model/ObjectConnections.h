#pragma once

#include <cstdint>
#include <memory>

#include "ado/Connection.h"

/// The connections that live parts and operations run on, each known by a small number that
/// the objects keep in what would be padding instead of a shared reference of 16 bytes: a
/// connection stays alive as long as one object holds its number. Thread-safe: objects are
/// made on a loading thread and go on either thread.
class ObjectConnections
{
public:
    /// 0: no connection; else 1..255.
    using Slot = std::uint8_t;

    /// The number of `connection`, with one more holder; 0 for nullptr. Throws
    /// std::length_error when 255 other connections have objects already (nothing held then).
    static Slot Hold(const std::shared_ptr<ado::Connection> &connection);
    /// One more holder of `slot`, which one holds already (an object made on another's
    /// connection); nothing for 0.
    static void HoldAgain(Slot slot) noexcept;
    /// One holder fewer; the last lets the connection go. Nothing for 0.
    static void Release(Slot slot) noexcept;
    /// The connection of a held `slot`; nullptr for 0.
    static const std::shared_ptr<ado::Connection> &Of(Slot slot) noexcept;
};
