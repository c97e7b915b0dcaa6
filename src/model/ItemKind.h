#pragma once

#include <cstdint>

/// What a member of a piece list is: a part (TPart) or an operation (TProc).
enum class ItemKind : std::uint8_t { Part, Operation };
