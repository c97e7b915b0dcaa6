/*
 * Counts the holders of a shared text by hand: construction starts at 1, copying adds one, moving
 * hands the holding over, and Release frees the text at zero. The empty identifier is a null
 * pointer and counts nothing.
 */
#include "Ident.h"

#include <utility>

Ident::Ident(std::string_view text, std::uint32_t number)
{
    // For an empty text `number` is dropped, so Number() gives 0.
    if (!text.empty())
        m_rep = new Rep{1, number, std::string(text)};
}

Ident::Ident(const Ident &other) noexcept : m_rep(other.m_rep)
{
    if (m_rep != nullptr)
        ++m_rep->refs;
}

Ident::Ident(Ident &&other) noexcept : m_rep(std::exchange(other.m_rep, nullptr)) {}

// The count goes up before Release, so assigning an Ident to itself keeps its text.
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
Ident &Ident::operator=(const Ident &other) noexcept
{
    if (other.m_rep != nullptr)
        ++other.m_rep->refs;
    Release();
    m_rep = other.m_rep;
    return *this;
}

Ident &Ident::operator=(Ident &&other) noexcept
{
    // Without this test a self-move would release the text and end up empty.
    if (this != &other) {
        Release();
        m_rep = std::exchange(other.m_rep, nullptr);
    }
    return *this;
}

Ident::~Ident()
{
    Release();
}

void Ident::Release() noexcept
{
    if (m_rep != nullptr && --m_rep->refs == 0)
        delete m_rep;
    m_rep = nullptr;
}

const std::string &Ident::Text() const
{
    static const std::string empty;
    return m_rep != nullptr ? m_rep->text : empty;
}
