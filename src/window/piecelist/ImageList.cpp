/*
 * Keeps icons in a vector and hands them out by number; number n is element n - 1, so 0 is
 * refused.
 */
#include "window/piecelist/ImageList.h"

#include <stdexcept>
#include <string>

void ImageList::Add(const QIcon &icon)
{
    m_icons.push_back(icon);
}

int ImageList::Count() const
{
    return static_cast<int>(m_icons.size());
}

// The reference holds only until the next Add, which may move the elements.
const QIcon &ImageList::Image(int number) const
{
    if (number < 1 || number > Count())
        throw std::out_of_range("The image list has no picture number " + std::to_string(number) +
                                ".");
    return m_icons[static_cast<std::size_t>(number - 1)];
}
