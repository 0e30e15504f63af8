#pragma once
// A banded report layout: report header, page header, group headers, detail,
// group footers, page footer and report footer, each a band of items placed in
// twips (1440 to the inch) from the band's top-left corner.
//
//   report::Layout l;
//   l.name = "BankGist";
//   l.pageHeader = {"Section2", 1560, {report::label("LblOffice", 2673, 0, 5646, 300, {}, legacy(11.25, true), Align::Center)}};
//   l.detail = {"Section1", 288, {report::field("Text1", 0, 0, 585, 240, "SN")}};
//   l.pageFooter = {"Section3", 300, {report::label("Label9", 9405, 30, 1400, 240, "%p of %P")}};
//
// A label's caption "%p" prints the page number and "%P" the page count.
#include <QImage>
#include <QList>
#include <QString>

namespace hv::report {

enum class Align { Left, Center, Right };

struct Font {
    QString family = QStringLiteral("Arial");
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The legacy Nepali font at a size.
Font legacyFont(double points, bool bold = false);

enum class ItemKind {
    Label,   // fixed caption
    Field,   // a bound field of the record set (by name or by position)
    Sum,     // the sum of a bound field over its band's scope
    Line,    // from (left, top) to (left + width, top + height)
    Picture, // an image stretched into its box
};

struct Item {
    ItemKind kind = ItemKind::Label;
    QString name; // control name, e.g. "LblOffice", "Text1"
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;     // Label
    QString field;       // Field, Sum: bound by name ...
    int fieldIndex = -1; // ... or by position (0 = the first field) when field is empty
    QString format;      // number format of a Field or Sum: "0.00", "#,##0.00", "0" ...
    Font font;
    Align align = Align::Left;
    int lineWidth = 15; // Line, twips
    QImage picture;     // Picture
    bool officeLogo = false; // Picture: takes the office's logo (its emblem) when the report starts
    bool wrap = false;  // Label, Field: the text breaks into lines at word ends within the box
    bool multiLine = false; // Label, Field: line breaks kept and long lines wrapped inside the box
    // Drawn only for a record whose field of this name holds text (any band
    // with a record: a page's bands take its first one); empty: always drawn.
    QString onlyWith;
};

struct Section {
    QString name;
    int height = 0; // twips
    QList<Item> items;
    bool visible = true;
};

// A group breaks whenever its field's value changes from one record to the next.
// Sums in its header and footer cover the group's records.
struct Group {
    QString field;
    int fieldIndex = -1;
    Section header;
    Section footer;
    bool repeatHeader = false; // the header again at the top of a page the group runs onto
};

struct Layout {
    QString name;
    QString caption; // the viewer's title; the name when empty
    int reportWidth = 0;
    // Page margins in twips.
    int leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    // Used only for a layout missing from the orientation table.
    bool landscape = false;

    // Sums in the report header and footer cover every record; in the page
    // header and footer the records of that page.
    Section reportHeader, pageHeader, detail, pageFooter, reportFooter;
    QList<Group> groups; // outermost first

    // The item of that name in any band (letter case ignored); null when none.
    Item *item(const QString &name);
    const Item *item(const QString &name) const;
    // Sets a label's caption; false when the layout has no such item.
    bool setCaption(const QString &name, const QString &caption);
    // Binds an item to a field by name, or by position (0 = the first field).
    bool bindField(const QString &name, const QString &field);
    bool bindPosition(const QString &name, int fieldIndex);

    QList<Section *> sections();
    // Puts the picture in every office-logo item (a null image leaves them empty).
    void setOfficeLogo(const QImage &logo);
};

// Item makers for compact layout definitions.
Item label(const QString &name, int left, int top, int width, int height, const QString &caption,
           const Font &font = {}, Align align = Align::Left);
Item field(const QString &name, int left, int top, int width, int height, const QString &fieldName,
           const Font &font = {}, Align align = Align::Left, const QString &format = {});
Item fieldAt(const QString &name, int left, int top, int width, int height, int fieldIndex,
             const Font &font = {}, Align align = Align::Left, const QString &format = {});
Item sum(const QString &name, int left, int top, int width, int height, const QString &fieldName,
         const QString &format, const Font &font = {}, Align align = Align::Right);
Item line(const QString &name, int left, int top, int width, int height = 0);
Item picture(const QString &name, int left, int top, int width, int height, const QImage &image);
// The letterhead picture: the office's logo, stored once in its settings; empty without one.
Item emblem(const QString &name, int left, int top, int width, int height);
// The item with its text drawn on several lines.
Item multiLine(Item item);

} // namespace hv::report
