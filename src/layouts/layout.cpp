/*
 * Makes the items a layout is built from and changes them afterwards by name. The makers build on
 * one another, each adding its own fields to a plain placed item. The editing methods find their
 * item through item(), which walks the bands that sections() lists, so a finished layout can still
 * get captions, bindings and a logo.
 */
#include "layouts/layout.h"

#include "frame/kit/export.h"

namespace hv::report {

Font legacyFont(double points, bool bold)
{
    Font f;
    f.family = LegacyFontName;
    f.points = points;
    f.bold = bold;
    return f;
}

// The pointers lead into this layout: they must not outlive it, nor a change to the groups list.
// The five fixed bands come first, then each group's header and footer, which is not the printing
// order.
QList<Section *> Layout::sections()
{
    QList<Section *> out{&reportHeader, &pageHeader, &detail, &pageFooter, &reportFooter};
    for (Group &g : groups)
        out << &g.header << &g.footer;
    return out;
}

// With a repeated name the first match in the order of sections() wins. Adding items to the band
// can make the returned pointer invalid.
Item *Layout::item(const QString &name)
{
    for (Section *s : sections())
        for (Item &i : s->items)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0)
                return &i;
    return nullptr;
}

const Item *Layout::item(const QString &name) const
{
    return const_cast<Layout *>(this)->item(name);
}

// Only items flagged by emblem() change; a plain picture() keeps its own image.
void Layout::setOfficeLogo(const QImage &logo)
{
    for (Section *s : sections())
        for (Item &i : s->items)
            if (i.officeLogo)
                i.picture = logo;
}

bool Layout::setCaption(const QString &name, const QString &caption)
{
    Item *i = item(name);
    if (!i)
        return false;
    i->caption = caption;
    return true;
}

bool Layout::bindField(const QString &name, const QString &fieldName)
{
    Item *i = item(name);
    if (!i)
        return false;
    i->field = fieldName;
    // Clears an earlier binding by position, so that only one kind of binding is set.
    i->fieldIndex = -1;
    return true;
}

bool Layout::bindPosition(const QString &name, int index)
{
    Item *i = item(name);
    if (!i)
        return false;
    // A field name takes precedence over a position, so a name left here would keep the index from
    // having effect.
    i->field.clear();
    i->fieldIndex = index;
    return true;
}

namespace {

// An item of the kind with its name and box; the makers below add the rest.
Item placed(ItemKind kind, const QString &name, int left, int top, int width, int height)
{
    Item i;
    i.kind = kind;
    i.name = name;
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = height;
    return i;
}

} // namespace

Item label(const QString &name, int left, int top, int width, int height, const QString &caption, const Font &font,
           Align align)
{
    Item i = placed(ItemKind::Label, name, left, top, width, height);
    i.caption = caption;
    i.font = font;
    i.align = align;
    return i;
}

Item field(const QString &name, int left, int top, int width, int height, const QString &fieldName,
           const Font &font, Align align, const QString &format)
{
    Item i = label(name, left, top, width, height, {}, font, align);
    i.kind = ItemKind::Field;
    i.field = fieldName;
    i.format = format;
    return i;
}

Item fieldAt(const QString &name, int left, int top, int width, int height, int fieldIndex, const Font &font,
             Align align, const QString &format)
{
    // The empty field name is what lets the index count.
    Item i = field(name, left, top, width, height, {}, font, align, format);
    i.fieldIndex = fieldIndex;
    return i;
}

Item sum(const QString &name, int left, int top, int width, int height, const QString &fieldName,
         const QString &format, const Font &font, Align align)
{
    Item i = field(name, left, top, width, height, fieldName, font, align, format);
    i.kind = ItemKind::Sum;
    return i;
}

Item line(const QString &name, int left, int top, int width, int height)
{
    return placed(ItemKind::Line, name, left, top, width, height);
}

Item picture(const QString &name, int left, int top, int width, int height, const QImage &image)
{
    Item i = placed(ItemKind::Picture, name, left, top, width, height);
    i.picture = image;
    return i;
}

Item emblem(const QString &name, int left, int top, int width, int height)
{
    // The image stays null until setOfficeLogo() supplies one.
    Item i = picture(name, left, top, width, height, QImage());
    i.officeLogo = true;
    return i;
}

Item multiLine(Item item)
{
    item.multiLine = true;
    return item;
}

} // namespace hv::report
