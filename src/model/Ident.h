#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// An identifier as the objects of a piece list keep it: one pointer to a shared, immutable
/// text, so that the many objects of a structure that name the same part or job step (and a
/// part's children naming their parent's plan) hold one copy of it. Copies share the text;
/// the text goes with its last holder. Not thread-safe: one thread at a time uses it, like the
/// objects (a load makes them on its worker thread and hands them to the window when it ends).
class Ident
{
public:
    /// The empty identifier; holds no text of its own.
    Ident() = default;
    /// A new shared copy of `text` (nothing shared with other identifiers made this way),
    /// numbered `number` (0: by nobody; see Number).
    explicit Ident(std::string_view text, std::uint32_t number = 0);
    Ident(const Ident &other) noexcept;
    Ident(Ident &&other) noexcept;
    Ident &operator=(const Ident &other) noexcept;
    Ident &operator=(Ident &&other) noexcept;
    ~Ident();

    /// The text; the empty text for the empty identifier.
    const std::string &Text() const;
    bool Empty() const { return m_rep == nullptr; }
    /// Equal for copies of one identifier (not for equal texts made apart): a cheap key.
    const void *Key() const { return m_rep; }
    /// The number given when the text was made: a table of identifiers that gives out one
    /// identifier per text numbers its own 1, 2, 3, ... (see IdentTable), so that it knows
    /// them without reading their texts and others can keep what they learn of one in an
    /// array. 0 for the empty one and one made by nobody.
    std::uint32_t Number() const { return m_rep != nullptr ? m_rep->number : 0; }
    /// Asks the processor to bring the shared text (its count, number and text) near, for a
    /// walk that will read it soon: the texts of a large structure lie far apart in memory.
    /// Changes nothing; does nothing where the compiler has no way to ask.
    void Prefetch() const
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(m_rep);
#endif
    }

private:
    struct Rep
    {
        std::uint32_t refs;
        std::uint32_t number;  // in what would be padding
        std::string text;
    };
    void Release() noexcept;

    Rep *m_rep = nullptr;
};
