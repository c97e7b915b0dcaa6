#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <string>
#include <vector>

// Reading back the SVG drawings Graphviz makes of structure graphs.
namespace testsupport {

/// What an SVG drawing of a graph shows: its node and edge groups and its texts, in order.
struct SvgDrawing
{
    int nodes = 0;
    int edges = 0;
    std::vector<std::string> texts;
    bool wellFormed = false;
};

inline SvgDrawing ReadSvg(const std::string &svg)
{
    SvgDrawing drawing;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString kind = reader.attributes().value(QStringLiteral("class")).toString();
        if (reader.name() == QStringLiteral("g") && kind == QStringLiteral("node")) {
            ++drawing.nodes;
        } else if (reader.name() == QStringLiteral("g") && kind == QStringLiteral("edge")) {
            ++drawing.edges;
        } else if (reader.name() == QStringLiteral("text")) {
            drawing.texts.push_back(reader.readElementText().toStdString());
        }
    }
    drawing.wellFormed = !reader.hasError();
    return drawing;
}

}  // namespace testsupport
