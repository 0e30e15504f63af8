#!/usr/bin/python3
"""Builds the legacy Nepali font from a free Devanagari font.

Every code of the legacy encoding (legacy_encoding.txt) is pointed at the
source font's glyph for what that code draws; the source font's own layout
tables go, so each code draws one glyph, and its vowel signs and marks, which
have no advance of their own, fall where the legacy encoding puts them. A small
ligature table joins the curl "m", and a ra below, to the letter before it.
A letter the source font has no one glyph for is put together from the glyphs
it has. Codes with no glyph draw the source font's missing-letter box.

usage: make_legacy_font.py TABLE SOURCE.ttf STYLE OUT.ttf [LICENCE.txt]
"""
import copy
import sys

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

FAMILY = "FONTASY_HIMALI_TT"
FORMS = {"full", "half", "halant", "reph", "rakar"}


def parse_char(text):
    return chr(int(text[2:], 16)) if text.startswith("U+") and len(text) > 2 else text


def read_table(path):
    """Rows of (code, text, form); text is None for a code with no letter of its own."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 3 or parts[2] not in FORMS:
                sys.exit(f"{path}:{number}: expected 'code text form', got {line!r}")
            code = parse_char(parts[0])
            text = None if parts[1] == "-" else parse_char(parts[1])
            rows.append((code, text, parts[2]))
    return rows


def glyph_for(font, text, form):
    """The source font's glyph drawing text in that form, or None."""
    order = set(font.getGlyphOrder())
    if form == "full" and len(text) == 1:
        return font.getBestCmap().get(ord(text))
    name = "uni" + "".join(f"{ord(c):04X}" for c in text)
    if form != "full":
        name += "." + form
    return name if name in order else None


def parts_for(font, text):
    """Glyphs that side by side draw text, which has no glyph of its own: a consonant
    before a virama in its half form, every other character its own glyph; None when
    a piece is missing."""
    order = set(font.getGlyphOrder())
    cmap = font.getBestCmap()
    parts, i = [], 0
    while i < len(text):
        half = f"uni{ord(text[i]):04X}094D.half"
        if i + 2 < len(text) and text[i + 1] == "\u094D" and half in order:
            parts.append(half)
            i += 2
            continue
        glyph = cmap.get(ord(text[i]))
        if not glyph:
            return None
        parts.append(glyph)
        i += 1
    return parts if len(parts) > 1 else None


def add_composite(font, name, parts):
    """A glyph made of parts placed one after another by their advances."""
    glyf, hmtx = font["glyf"], font["hmtx"]
    glyph = Glyph()
    glyph.numberOfContours = -1
    glyph.components = []
    x = 0
    for part in parts:
        component = GlyphComponent()
        component.glyphName = part
        component.x, component.y = x, 0
        component.flags = 0x4  # round to grid
        glyph.components.append(component)
        x += hmtx[part][0]
    glyf.glyphs[name] = glyph
    glyph.recalcBounds(glyf)
    hmtx.metrics[name] = (x, glyph.xMin)


def windows1252():
    """Every character a stored legacy text can hold (Windows-1252 decoded)."""
    chars = []
    for b in list(range(0x21, 0x7F)) + list(range(0x80, 0x100)):
        try:
            chars.append(bytes([b]).decode("cp1252"))
        except UnicodeDecodeError:
            pass
    return chars


def rename(font, style):
    """The family the program asks for; the source's reserved names stay out of it."""
    name = font["name"]
    copyright_text = name.getDebugName(0)
    version = name.getDebugName(5)
    licence = name.getDebugName(13)
    licence_url = name.getDebugName(14)
    name.names = []
    full = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    records = {
        0: copyright_text,
        1: FAMILY,
        2: style,
        3: f"Halvoren: {full}: {version}",
        4: full,
        5: version,
        6: FAMILY if style == "Regular" else f"{FAMILY}-{style}",
        10: "Draws the legacy 8-bit Nepali keyboard encoding; a modified version of "
            "a font by SIL International, under the SIL Open Font License 1.1.",
        13: licence,
        14: licence_url,
    }
    for number, text in records.items():
        if text:
            name.setName(text, number, 3, 1, 0x409)
            name.setName(text, number, 1, 0, 0)
    return licence


def build(table_path, source_path, style, out_path, licence_path=None):
    font = TTFont(source_path)
    rows = read_table(table_path)

    # What each code and each pair draws in the source font; None: the box.
    drawn, pairs, missing, composed = {}, [], [], {}
    for code, text, form in rows:
        glyph = None if text is None else glyph_for(font, text, form)
        if glyph is None and text is not None and form == "full" and len(code) == 1:
            parts = parts_for(font, text)
            if parts:
                composed[code] = parts
                continue
        if text is not None and glyph is None:
            missing.append(f"{code} ({text} {form})")
        if len(code) == 1:
            drawn[code] = glyph
        elif len(code) == 2:
            if glyph:
                pairs.append((code, glyph))
        else:
            sys.exit(f"{table_path}: code {code!r} has more than two characters")
    for ch in windows1252():
        if ch not in composed:
            drawn.setdefault(ch, None)
    if missing:
        print(f"{style}: no glyph in the source font for " + ", ".join(missing) + "; they draw the box")

    # A consonant with ra below: the source's conjunct, where it has one, draws it better.
    order = set(font.getGlyphOrder())
    rakars = [code for code, text, form in rows if form == "rakar" and drawn.get(code)]
    for code, text, form in rows:
        if len(code) == 1 and form == "full" and text and len(text) == 1 and "\u0915" <= text <= "\u0939":
            joined = f"uni{ord(text):04X}094D0930"
            if drawn[code] and joined in order:
                pairs += [(code + rakar, joined) for rakar in rakars]

    # Only what the encoding reaches stays; the source's layout and Graphite tables go.
    keep = {g for g in drawn.values() if g} | {g for _, g in pairs}
    keep |= {g for parts in composed.values() for g in parts}
    options = Options()
    options.glyph_names = True
    options.notdef_outline = True
    options.recalc_bounds = True
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "Feat", "Glat", "Gloc", "Silf", "Sill", "kern"]
    subsetter = Subsetter(options)
    subsetter.populate(glyphs=sorted(keep))
    subsetter.subset(font)

    # Each code its own glyph, a copy where codes share a letter or draw the box, so a
    # PDF's text reads back as the very codes stored.
    glyf, hmtx = font["glyf"], font["hmtx"]
    order = font.getGlyphOrder()
    taken, mapping = set(), {}
    for code in sorted(drawn, key=lambda c: (drawn[c] is None, ord(c))):
        source = drawn[code] or ".notdef"
        if source in taken or source == ".notdef":
            name = f"{'box' if source == '.notdef' else source}.legacy{ord(code):04X}"
            glyf.glyphs[name] = copy.deepcopy(glyf[source])
            hmtx.metrics[name] = hmtx.metrics[source]
            order.append(name)
            source = name
        taken.add(source)
        mapping[ord(code)] = source
    for code, parts in composed.items():
        name = f"composed.legacy{ord(code):04X}"
        add_composite(font, name, parts)
        order.append(name)
        mapping[ord(code)] = name
    # A joined pair draws a glyph of its own, never one a code draws alone: a PDF's text
    # gives no code for it rather than a wrong one.
    codes_glyphs = set(mapping.values())
    for i, (code, glyph) in enumerate(pairs):
        if glyph in codes_glyphs:
            name = f"{glyph}.pair{ord(code[0]):04X}{ord(code[1]):04X}"
            glyf.glyphs[name] = copy.deepcopy(glyf[glyph])
            hmtx.metrics[name] = hmtx.metrics[glyph]
            order.append(name)
            pairs[i] = (code, name)
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    font["maxp"].numGlyphs = len(order)

    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(mapping)
        cmap.tables.append(sub)
    font["cmap"] = cmap

    # The pairs: a required ligature, so drawing joins them whatever the script.
    rules = "\n".join(f"  sub {mapping[ord(code[0])]} {mapping[ord(code[1])]} by {glyph};" for code, glyph in pairs)
    if rules:
        addOpenTypeFeaturesFromString(
            font,
            "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
            f"feature rlig {{\n{rules}\n}} rlig;\n")

    # The encoding is Latin-1 text to every program that picks fonts by script.
    os2 = font["OS/2"]
    os2.ulUnicodeRange1 |= 0b11  # Basic Latin, Latin-1 Supplement
    os2.ulCodePageRange1 |= 1     # Windows-1252
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = min(max(mapping), 0xFFFF)

    licence = rename(font, style)
    font.save(out_path)
    if licence_path:
        with open(licence_path, "w", encoding="utf-8") as f:
            f.write(f"{FAMILY} is a Modified Version of Annapurna SIL, built from the Debian package\n"
                    "fonts-sil-annapurna. Its glyphs are the original font's (a part of them, some\n"
                    "copied to draw more than one code); its character map, names and layout tables\n"
                    "were changed. It is licensed as the original:\n\n")
            f.write(licence.replace("\r\n", "\n").strip() + "\n")


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    build(*sys.argv[1:])
