#pragma once
// Texts drawn with the legacy Nepali font (FONTASY_HIMALI_TT). They are stored
// and compared as the very characters below, so they must never be retyped by hand.
#include <QStringView>

namespace hv::legacy {

// Date text separator (U+00F7); the font draws it as a slash.
inline constexpr QStringView kDateSep = u"÷";
inline constexpr QStringView kEmptyDate = u"0000÷00÷00";
// What a masked date box shows before anything is typed into it.
inline constexpr QStringView kUntouchedDate = u"====÷==÷==";
inline constexpr QStringView kFirstTableDate = u"1500÷01÷01";
inline constexpr QStringView kLastTableDate = u"5000÷12÷31";
// The date-box mask "####÷##÷##" with "=" as the prompt, in QLineEdit's notation:
// "0" takes a digit or stays blank, so a part-typed box keeps its blanks in place
// (and editingFinished still fires for it).
inline constexpr QStringView kDateInputMask = u"0000÷00÷00;=";
inline constexpr char16_t kDatePrompt = u'=';

// Month names, index 1 = Baishakh to 12 = Chaitra; index 0 is unused.
inline constexpr QStringView kMonthNames[13] = {
    u"",
    u"a}zfv", // 1
    u"h]i&", // 2
    u"cfiff(", // 3
    u">fj)f", // 4
    u"efb|", // 5
    u"c;f]h", // 6
    u"sflt{s", // 7
    u"d+;L/", // 8
    u"kf}if", // 9
    u"df#", // 10
    u"kmfNuÚ)f", // 11
    u"r}q", // 12
};
inline constexpr QStringView kNoMonthName = u"...";

// Number words 1 to 99; index 0 has no word.
inline constexpr QStringView kNumberWords[100] = {
    u"",
    u"Ps", // 1
    u"bÚO{", // 2
    u"tLg", // 3
    u"rf/", // 4
    u"kf+r", // 5
    u"%", // 6
    u";ft", // 7
    u"cf&", // 8
    u"gf}", // 9
    u"bz", // 10
    u"P#f/", // 11
    u"afx|", // 12
    u"t]x|", // 13
    u"rf}w", // 14
    u"kGw|", // 15
    u";f]x|", // 16
    u";q", // 17
    u"c&f/", // 18
    u"pGgfO;", // 19
    u"aL;", // 20
    u"PSsfO;", // 21
    u"afO;", // 22
    u"t]O;", // 23
    u"rf}aL;", // 24
    u"kRrL;", // 25
    u"%AaL;", // 26
    u";QfO;", // 27
    u"c¶fO;", // 28
    u"pgGtL;", // 29
    u"tL;", // 30
    u"PstL;", // 31
    u"aQL;", // 32
    u"t+]tL;", // 33
    u"rf}+tL;", // 34
    u"k}+tL;", // 35
    u"%QL;", // 36
    u";}+tL;", // 37
    u"c*\\tL;", // 38
    u"pgGrfnL;", // 39
    u"rfnL;", // 40
    u"PsrfnL;", // 41
    u"aofnL;", // 42
    u"lqrfnL;", // 43
    u"rf}jfnL;", // 44
    u"k}+tfnL;", // 45
    u"%ofnL;", // 46
    u";*\\rfnL;", // 47
    u"c*\\rfnL;", // 48
    u"pgGrf;", // 49
    u"krf;", // 50
    u"PsfpGg", // 51
    u"afpGg", // 52
    u"lqkGg", // 53
    u"rf}jGg", // 54
    u"krkGg", // 55
    u"%kGg", // 56
    u";GtfpGg", // 57
    u"cG&fpGg", // 58
    u"pgG;f¶L", // 59
    u";f¶L", // 60
    u"Ps;¶L", // 61
    u"a};¶L", // 62
    u"lq;¶L", // 63
    u"rf}+;¶L", // 64
    u"k}+;¶L", // 65
    u"%};¶L", // 66
    u";*\\;¶L", // 67
    u"c*\\;¶L", // 68
    u"pgfG;Q/L", // 69
    u";Q/L", // 70
    u"PsxQ/", // 71
    u"axQ/", // 72
    u"lqxQ/", // 73
    u"rf}xQ/", // 74
    u"krxQ/", // 75
    u"%oxQ/", // 76
    u";txQ/", // 77
    u"c&xQ/", // 78
    u"pgf;L", // 79
    u"c:;L", // 80
    u"Psf;L", // 81
    u"aof;L", // 82
    u"lqof;L", // 83
    u"rf}/f;L", // 84
    u"krf;L", // 85
    u"%of;L", // 86
    u";tf;L", // 87
    u"c&F;L", // 88
    u"pgfgAa]", // 89
    u"gAa]", // 90
    u"PsfgAa]", // 91
    u"aofgAa]", // 92
    u"lqofgAa]", // 93
    u"rf}/fgAa]", // 94
    u"kGrfgAa]", // 95
    u"%ofgAa]", // 96
    u";GtfgAa]", // 97
    u"cG&fgAa]", // 98
    u"pgfG;o", // 99
};

inline constexpr QStringView kAmountPrefix = u"?= ";
inline constexpr QStringView kGroupHundred = u";o";
inline constexpr QStringView kGroupThousand = u"xhf/";
inline constexpr QStringView kGroupLakh = u"nfv";
inline constexpr QStringView kGroupCrore = u"s/f]*";
inline constexpr QStringView kPaisaMarker = u" k};f ";
inline constexpr QStringView kAmountEnding = u" dfq";
inline constexpr QStringView kAmountTooLarge = u"gf} c+s;Dd dfq c+s ?kfGt/)f ul/Psf] % .";

} // namespace hv::legacy
