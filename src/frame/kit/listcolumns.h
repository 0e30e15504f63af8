#pragma once
// The columns of a list with headings, as the windows declare them: a caption
// and a width in twips. Free of widgets, so list logic can name its columns.
#include <QList>
#include <QString>

namespace hv {

// A list column: caption and width in twips.
struct ListColumn {
    QString caption;
    int twips = 0;
};

// A width in twips as pixels at the screen's usual 96 dots per inch.
inline int twipsToPixels(int twips)
{
    return twips / 15;
}

// The columns' widths together, in pixels.
inline int columnsWidth(const QList<ListColumn> &columns)
{
    int width = 0;
    for (const ListColumn &c : columns)
        width += twipsToPixels(c.twips);
    return width;
}

} // namespace hv
