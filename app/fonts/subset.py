#!/usr/bin/env python3
"""Cuts the Song face down to the characters the window shows.

    subset.py --font FILE --font-number N --family NAME --output OUT.ttf
              [--style STYLE] [--notice TEXT] [--metrics-like FILE:N] [--half-width]
              [--chinese-family NAME] [--plus-stem UNITS] [--chars OUT.txt]
              [--fallback CHARS] [--extra CHARS] [SOURCE...]

Takes every character outside ASCII from the string literals of the SOURCE
files (from the sources and translations of a Qt translation file, *.ts), adds printable ASCII, and writes a copy of face N of FILE with only
those glyphs, renamed to NAME (STYLE, default Light, ends the PostScript
name). Embedded bitmaps stay where the face has them: the window draws small
Song text from them. --notice replaces the description that says how the
face was changed. --metrics-like gives the copy the ascent, descent and line
gap of face N of FILE, so that it sits on the same baseline in the same line
height. --half-width maps printable ASCII to the face's half-width forms
(its 'hwid' feature), which are as wide as the Song face's.
--chinese-family gives the copy NAME as its family name in Simplified
Chinese as well, under which fontconfig and Qt then find it. --plus-stem
redraws "+" with bars UNITS thick, on the same centre and as long as before.
--chars also writes the characters, one text.
--fallback names characters that the face lacks and that the desktop's
fallback face draws (the cube root sign); any other missing one is an error.
--extra adds characters that no source holds but that the window shows, such
as the words that the locale's own formats give the status bar's time.
"""

import argparse
import re
import sys
from xml.etree import ElementTree

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont

# Comments are matched too, so that a quote inside one starts no literal.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
    re.S,
)


def translated_characters(path):
    found = set()
    for message in ElementTree.parse(path).getroot().iter("message"):
        for part in ("source", "translation"):
            element = message.find(part)
            if element is not None:
                found.update(c for c in "".join(element.itertext()) if ord(c) > 0x7E)
    return found


def literal_characters(path):
    if path.endswith(".ts"):
        return translated_characters(path)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    found = set()
    for match in TOKEN.finditer(text):
        body = match.group(2) if match.group(2) is not None else match.group(3)
        if body:
            found.update(c for c in body if ord(c) > 0x7E)
    return found


# The licence asks every changed copy to say how and when it was changed.
NOTICE = (
    "Changed from AR PL UMing CN (fonts-arphic-uming) by Kemvar's build, first in December 2026: "
    "only the glyphs of Kemvar's texts and printable ASCII are kept, outlines and bitmaps, "
    "and the face is renamed. Under the ARPHIC PUBLIC LICENSE, as the original."
)


def rename(font, family, style, notice):
    postscript = family.replace(" ", "") + "-" + style
    names = {1: family, 3: postscript, 4: family, 6: postscript, 16: family}
    font["name"].setName(notice, 10, 3, 1, 0x409)
    font["name"].setName(notice, 10, 1, 0, 0)
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID, record.langID)


def add_chinese_family(font, name):
    # Windows, Unicode BMP, Chinese (PRC); fontconfig reads it as zh-cn.
    font["name"].setName(name, 1, 3, 1, 0x804)


def copy_vertical_metrics(font, face):
    path, _, number = face.rpartition(":")
    model = TTFont(path, fontNumber=int(number), lazy=True)
    scale = font["head"].unitsPerEm / model["head"].unitsPerEm
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent = round(model["hhea"].ascent * scale)
    hhea.descent = round(model["hhea"].descent * scale)
    hhea.lineGap = round(model["hhea"].lineGap * scale)
    os2.sTypoAscender = round(model["OS/2"].sTypoAscender * scale)
    os2.sTypoDescender = round(model["OS/2"].sTypoDescender * scale)
    os2.sTypoLineGap = round(model["OS/2"].sTypoLineGap * scale)
    os2.usWinAscent = round(model["OS/2"].usWinAscent * scale)
    os2.usWinDescent = round(model["OS/2"].usWinDescent * scale)


def use_half_width(font):
    gsub = font["GSUB"].table
    half = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "hwid":
            for index in record.Feature.LookupListIndex:
                for table in gsub.LookupList.Lookup[index].SubTable:
                    half.update(getattr(table, "mapping", {}))
    for table in font["cmap"].tables:
        for code in range(0x20, 0x7F):
            if table.cmap.get(code) in half:
                table.cmap[code] = half[table.cmap[code]]


def thicken_plus(font, stem):
    """The bold face's half-width plus has thinner bars than its letters'
    stems: beside the light Song face it reads as regular on a 2x screen."""
    name = font.getBestCmap()[ord("+")]
    glyphs = font.getGlyphSet()
    bounds = BoundsPen(glyphs)
    glyphs[name].draw(bounds)
    left, bottom, right, top = bounds.bounds
    x, y = (left + right) / 2, (bottom + top) / 2
    half = stem / 2
    charstrings = font["CFF "].cff.topDictIndex[0].CharStrings
    old = charstrings[name]
    old.decompile()
    width = glyphs[name].width
    private = old.private
    pen = T2CharStringPen(None if width == private.defaultWidthX else width - private.nominalWidthX, None)
    # One outline, drawn as the face draws it: counter-clockwise.
    corners = [
        (left, y - half), (x - half, y - half), (x - half, bottom), (x + half, bottom), (x + half, y - half),
        (right, y - half), (right, y + half), (x + half, y + half), (x + half, top), (x - half, top),
        (x - half, y + half), (left, y + half),
    ]
    pen.moveTo(corners[0])
    for corner in corners[1:]:
        pen.lineTo(corner)
    pen.closePath()
    charstrings[name] = pen.getCharString(private=private, globalSubrs=old.globalSubrs)
    if font.getGlyphSet()[name].width != width:
        sys.exit("the redrawn plus changed its width")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--font-number", type=int, default=0)
    parser.add_argument("--family", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--style", default="Light")
    parser.add_argument("--notice", default=NOTICE)
    parser.add_argument("--metrics-like")
    parser.add_argument("--half-width", action="store_true")
    parser.add_argument("--chinese-family")
    parser.add_argument("--plus-stem", type=int)
    parser.add_argument("--chars")
    parser.add_argument("--fallback", default="")
    parser.add_argument("--extra", default="")
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()

    characters = {chr(c) for c in range(0x20, 0x7F)} | set(args.extra)
    for path in args.sources:
        characters |= literal_characters(path)
    text = "".join(sorted(characters))

    options = subset.Options()
    # Bitmap tables are dropped unless asked for.
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC", "EBSC")]
    options.font_number = args.font_number
    options.name_languages = ["*"]
    options.name_IDs = ["*"]
    font = subset.load_font(args.font, options, dontLoadGlyphNames=True)
    had_bitmaps = "EBDT" in font and "EBLC" in font
    if args.half_width:
        use_half_width(font)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    missing = [c for c in characters if ord(c) not in font.getBestCmap() and c not in args.fallback]
    if missing:
        sys.exit(f"{args.font}: no glyph for {''.join(sorted(missing))}")
    if had_bitmaps and ("EBDT" not in font or "EBLC" not in font):
        sys.exit(f"{args.font}: the subset lost its bitmaps")
    rename(font, args.family, args.style, args.notice)
    if args.chinese_family:
        add_chinese_family(font, args.chinese_family)
    if args.metrics_like:
        copy_vertical_metrics(font, args.metrics_like)
    if args.plus_stem:
        thicken_plus(font, args.plus_stem)
    subset.save_font(font, args.output, options)

    if args.chars:
        with open(args.chars, "w", encoding="utf-8") as out:
            out.write(text + "\n")


if __name__ == "__main__":
    main()
