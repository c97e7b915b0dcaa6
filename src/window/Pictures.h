#pragma once

#include <QIcon>
#include <QString>

#include "model/ItemKind.h"
#include "window/piecelist/ImageList.h"

/// The program's own pictures, SVG drawings compiled in as Qt resources.
class Pictures
{
public:
    /// Picture numbers in the tree's image list; a node's number is its object's Tag.
    enum Number { Hierarchy = 1, Gear = 2, Drill = 3 };

    /// The picture of a node showing an object of `kind` with image number `tag`: a
    /// manufactured part (Tag 1) the hierarchy, a purchased part (Tag 2) the gear, an
    /// operation (Tag 3) the drilling machine. The one place where a picture is chosen.
    static int ForItem(ItemKind kind, int tag);

    /// Resource path of a picture (":/pictures/..."); empty for an unknown number.
    static QString Path(int number);
    /// Resource path of the picture's variant for a dark ground; empty for an unknown number.
    static QString DarkPath(int number);
    /// The picture on a transparent ground, crisp at any size; drawn with light outlines while
    /// the application palette is dark.
    static QIcon Icon(int number);
    /// The picture as the load buttons show it: on the button's face (a transparent ground),
    /// with light outlines while the application palette is dark, as Icon.
    static QIcon ButtonIcon(int number);
    /// The image list of the piece-list tree: 1 hierarchy, 2 gear, 3 drilling machine.
    static ImageList TreeImages();
};
