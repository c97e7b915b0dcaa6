#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// An identifier as the objects of a piece list keep it: one pointer to a shared, immutable
/// text, so that the many objects of a structure that name the same part or job step (and a
/// part's children naming their parent's plan) hold one copy of it. Copies share the text;
/// the text goes with its last holder. Not thread-safe: used from one thread, like the objects.
class Ident
{
public:
    /// The empty identifier; holds no text of its own.
    Ident() = default;
    /// A new shared copy of `text` (nothing shared with other identifiers made this way).
    explicit Ident(std::string_view text);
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

private:
    struct Rep
    {
        std::uint32_t refs;
        std::string text;
    };
    void Release() noexcept;

    Rep *m_rep = nullptr;
};
