#pragma once

/// Gives memory that the program has freed back to the system, so that the resident set
/// follows what is held, not what was once held.
///
/// The allocator keeps freed blocks for later requests and returns to the system only what
/// lies free at the top of its heap; after a large structure or a mirrored table was let go,
/// most of its pages lie free between blocks still in use and stay resident until handed back
/// here.
class FreedMemory
{
public:
    /// Hands every free page of every heap back to the system. It walks the whole heap (a
    /// fraction of a second after millions of blocks were freed), so call it beside the window,
    /// or before the window is shown, and after much was freed. Never fails.
    static void GiveBack() noexcept;
};
