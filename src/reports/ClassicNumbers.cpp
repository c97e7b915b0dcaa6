/*
 * Switches the calling thread to the "C" number locale on construction and puts the previous one
 * back on destruction.
 */
#include "ClassicNumbers.h"

namespace reports {

ClassicNumbers::ClassicNumbers()
    : m_classic(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))),
      m_previous(m_classic != locale_t(nullptr) ? uselocale(m_classic) : locale_t(nullptr))
{
}

ClassicNumbers::~ClassicNumbers()
{
    if (m_classic != locale_t(nullptr)) {
        // Must come before the free, as a locale in use may not be freed.
        uselocale(m_previous);
        freelocale(m_classic);
    }
}

}  // namespace reports
