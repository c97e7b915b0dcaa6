#pragma once

#include <QIcon>
#include <vector>

/// The pictures a tree's nodes show, numbered from 1 in the order they were added.
class ImageList
{
public:
    /// Appends a picture; it gets the next number (the first gets 1).
    void Add(const QIcon &icon);
    int Count() const;
    /// The picture with the given number. Throws std::out_of_range for a number outside
    /// 1..Count().
    const QIcon &Image(int number) const;

private:
    std::vector<QIcon> m_icons;
};
