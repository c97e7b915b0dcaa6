#include "window/Pictures.h"

#include "window/SvgIconEngine.h"

int Pictures::ForItem(ItemKind kind, int tag)
{
    if (kind == ItemKind::Operation)
        return Drill;
    // A part's Tag is its picture number: 1 manufactured, 2 purchased.
    return tag;
}

QString Pictures::Path(int number)
{
    switch (number) {
        case Hierarchy:
            return QStringLiteral(":/pictures/hierarchy.svg");
        case Gear:
            return QStringLiteral(":/pictures/gear.svg");
        case Drill:
            return QStringLiteral(":/pictures/drill.svg");
        default:
            return {};
    }
}

QString Pictures::DarkPath(int number)
{
    const QString light = Path(number);
    if (light.isEmpty())
        return {};
    return QStringLiteral(":/pictures/dark/") + light.mid(light.lastIndexOf(QLatin1Char('/')) + 1);
}

QIcon Pictures::Icon(int number)
{
    return QIcon(new SvgIconEngine(Path(number), Qt::transparent, DarkPath(number)));
}

QIcon Pictures::ButtonIcon(int number)
{
    // On the button's own face, whatever the palette: a plate of its own would stand out on a
    // dark one.
    return Icon(number);
}

ImageList Pictures::TreeImages()
{
    ImageList list;
    for (int n : {Hierarchy, Gear, Drill})
        list.Add(Icon(n));
    return list;
}
