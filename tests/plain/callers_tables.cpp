// The callers file's and the missed calls' cases themselves.
#include "callers_tables.h"

namespace plain {

const char PrivateText[] = "Private";
const char UnavailableText[] = "Out of area";

CallerKey KeyOf(const std::string& number)
{
    return MakeCallerKey(number.c_str(), PrivateText, UnavailableText);
}

std::vector<CallerKeyRow> CallerKeyRows()
{
    const std::string digits63(63, '7');
    return {
        {"digits", "0301234567", CallerKind::Number, "0301234567"},
        {"blanks between groups", "030 123 4567", CallerKind::Number, "0301234567"},
        {"the signs people write", "+49 (30) 123-45.67", CallerKind::Number, "+49301234567"},
        {"a slash", "030/1234567", CallerKind::Number, "0301234567"},
        {"blanks and tabs around", " \t0301234567  ", CallerKind::Number, "0301234567"},
        {"star and hash codes", "*31#0301234", CallerKind::Number, "*31#0301234"},
        {"63 digits", digits63, CallerKind::Number, digits63},
        {"63 digits with blanks", " " + digits63 + " ", CallerKind::Number, digits63},
        {"64 digits do not fit a number", digits63 + "7", CallerKind::Unknown, ""},
        {"the private marker", "P", CallerKind::Withheld, ""},
        {"in lower case", "p", CallerKind::Withheld, ""},
        {"the unavailable marker", "O", CallerKind::Withheld, ""},
        {"in lower case too", "o", CallerKind::Withheld, ""},
        {"a marker with blanks", " P ", CallerKind::Withheld, ""},
        {"the private text", "Private", CallerKind::Withheld, ""},
        {"the text in any case", "PRIVATE", CallerKind::Withheld, ""},
        {"the unavailable text", "Out of area", CallerKind::Withheld, ""},
        {"no number at all", "", CallerKind::Unknown, ""},
        {"blanks only", "   ", CallerKind::Unknown, ""},
        {"separators only", "- ( ) -", CallerKind::Unknown, ""},
        {"a word that starts like a marker", "Pat", CallerKind::Unknown, ""},
        {"letters after the digits", "0301234567x", CallerKind::Unknown, ""},
        {"an equals sign", "030=123", CallerKind::Unknown, ""},
        {"a semicolon", "030;123", CallerKind::Unknown, ""},
        {"brackets", "[030]", CallerKind::Unknown, ""},
        {"a line break", "030\r\n[Rules]", CallerKind::Unknown, ""},
    };
}

std::vector<CallerRuleRow> CallerRuleRows()
{
    return {
        {"never", CallerRule::NeverRing},
        {"NEVER", CallerRule::NeverRing},
        {" Never\t", CallerRule::NeverRing},
        {"through", CallerRule::LetThrough},
        {"Through ", CallerRule::LetThrough},
        {"", CallerRule::None},
        {"   ", CallerRule::None},
        {"nevermore", CallerRule::None},
        {"neve", CallerRule::None},
        {"ne ver", CallerRule::None},
        {"never;", CallerRule::None},
        {"always", CallerRule::None},
        {"1", CallerRule::None},
        {std::string("never\0", 6), CallerRule::None},
    };
}

std::vector<FindCallerRow> FindCallerRows()
{
    const std::string longName(300, 'n');
    const std::string longLine(100000, 'x');
    const std::string both = "[Names]\r\n0301234567=Mum\r\n[Rules]\r\n0301234567=through\r\n";
    return {
        {"name and rule", both, "0301234567", "Mum", CallerRule::LetThrough},
        {"another number", both, "0301234568", "", CallerRule::None},
        {"a number written with blanks", "[Names]\n030 123 4567 = Mum \n", "0301234567", "Mum", CallerRule::None},
        {"the record's number with blanks", "[Names]\n0301234567=Mum\n", "030 1234567", "Mum", CallerRule::None},
        {"an international number", "[Names]\n+49 30 1234567=Mum\n", "+49301234567", "Mum", CallerRule::None},
        {"never", "[Rules]\n0301234567=never\n", "0301234567", "", CallerRule::NeverRing},
        {"section names in any case", "[names]\n0301234567=Mum\n[RULES]\n0301234567=Never\n", "0301234567", "Mum",
         CallerRule::NeverRing},
        {"blanks in the heading", "  [ Names ]  ; mine\n0301234567=Mum\n", "0301234567", "Mum", CallerRule::None},
        {"no sections at all", "0301234567=Mum\n0301234567=never\n", "0301234567", "", CallerRule::None},
        {"entries before the first heading", "0301234567=Eve\n[Names]\n0301234567=Mum\n", "0301234567", "Mum",
         CallerRule::None},
        {"another section", "[Other]\n0301234567=Mum\n", "0301234567", "", CallerRule::None},
        {"the first entry wins", "[Names]\n0301234567=Mum\n030 1234567=Dad\n", "0301234567", "Mum",
         CallerRule::None},
        {"a section in two blocks", "[Names]\n1=A\n[Rules]\n[Names]\n0301234567=Mum\n", "0301234567", "Mum",
         CallerRule::None},
        {"line ends of CR alone", "[Names]\r0301234567=Mum\r[Rules]\r0301234567=never", "0301234567", "Mum",
         CallerRule::NeverRing},
        {"quotes around a name come off", "[Names]\n0301234567=\"Mum\"\n", "0301234567", "Mum", CallerRule::None},
        {"one quote stays", "[Names]\n0301234567=\"Mum\n", "0301234567", "\"Mum", CallerRule::None},
        {"a name cut to 63 characters", "[Names]\n0301234567=" + longName + "\n", "0301234567",
         longName.substr(0, 63), CallerRule::None},
        {"a name cut before a letter that would not fit", "[Names]\n1=" + std::string(62, 'n') + "\xC3\xBC\n", "1",
         std::string(62, 'n'), CallerRule::None},
        {"and before a letter of four bytes", "[Names]\n1=" + std::string(61, 'n') + "\xF0\x9F\x93\x9E\n", "1",
         std::string(61, 'n'), CallerRule::None},
        {"a letter that ends at the 63rd byte stays", "[Names]\n1=" + std::string(61, 'n') + "\xC3\xBCx\n", "1",
         std::string(61, 'n') + "\xC3\xBC", CallerRule::None},
        {"a long line before the entry", "[Names]\n" + longLine + "\n0301234567=Mum\n", "0301234567", "Mum",
         CallerRule::None},
        {"a long key is no number", "[Names]\n" + std::string(100, '1') + "=Mum\n", std::string(63, '1'), "",
         CallerRule::None},
        {"an equals sign in the name", "[Names]\n0301234567=A=B\n", "0301234567", "A=B", CallerRule::None},
        {"a semicolon in the name", "[Names]\n0301234567=Smith; Jones\n", "0301234567", "Smith; Jones",
         CallerRule::None},
        {"a heading in the name", "[Names]\n0301234567=[Rules]\n0301234567x=never\n", "0301234567", "[Rules]",
         CallerRule::None},
        {"a comment", "[Names]\n;0301234567=Mum\n", "0301234567", "", CallerRule::None},
        {"a number that starts with a hash is no comment", "[Names]\n#31#0301234=Hidden\n", "#31#0301234",
         "Hidden", CallerRule::None},
        {"control characters become blanks", std::string("[Names]\n0301234567=M\tu\x01m\0!\n", 27), "0301234567",
         "M u m !", CallerRule::None},
        {"a heading without its bracket is no heading", "[Names\n0301234567=Mum\n", "0301234567", "",
         CallerRule::None},
        {"nor does it end the section", "[Names]\n[Broken\n0301234567=Mum\n", "0301234567", "Mum", CallerRule::None},
        {"a byte order mark", "\xEF\xBB\xBF[Names]\r\n0301234567=Mum\r\n", "0301234567", "Mum", CallerRule::None},
        {"a file in UTF-16", std::string("\xFF\xFE[\0N\0a\0m\0e\0s\0]\0\n\0" "1\0=\0A\0", 24), "1", "",
         CallerRule::None},
        {"a rule that cannot be read is no rule", "[Rules]\n0301234567=sometimes\n", "0301234567", "",
         CallerRule::None},
        {"not even when a readable one follows", "[Rules]\n0301234567=maybe\n0301234567=never\n", "0301234567", "",
         CallerRule::None},
        {"an empty name", "[Names]\n0301234567=\n0301234567=Mum\n", "0301234567", "", CallerRule::None},
        {"a name and a number swapped", "[Names]\nMum=0301234567\n", "0301234567", "", CallerRule::None},
        {"withheld callers' rule", "[Rules]\n withheld = never\n", "Private", "", CallerRule::NeverRing},
        {"for the other marker too", "[Rules]\nWithheld=through\n", "O", "", CallerRule::LetThrough},
        {"withheld callers have no name", "[Names]\nWithheld=Someone\n", "Private", "", CallerRule::None},
        {"a marker is no key", "[Rules]\nP=never\n", "P", "", CallerRule::None},
        {"no number, no rule", "[Rules]\nWithheld=never\n", "", "", CallerRule::None},
        {"an empty file", "", "0301234567", "", CallerRule::None},
        {"garbage", std::string("\x01\x02[]=\n=\n[\n]\n==\n\xff\xfe", 17), "0301234567", "", CallerRule::None},
    };
}

std::vector<EditCallerRow> EditCallerRows()
{
    const std::string longName(100, 'n');
    return {
        {"a name into an empty file", "", "0301234567", EditKind::Name, "Mum", CallerRule::None, true,
         "[Names]\r\n0301234567=Mum\r\n"},
        {"the section added behind the others", "[Rules]\r\n1=never\r\n", "0301234567", EditKind::Name, "Mum",
         CallerRule::None, true, "[Rules]\r\n1=never\r\n\r\n[Names]\r\n0301234567=Mum\r\n"},
        {"behind a last line without its end", "[Names]\r\n1=A", "0301234567", EditKind::Name, "Mum", CallerRule::None,
         true, "[Names]\r\n1=A\r\n0301234567=Mum\r\n"},
        {"a hand-written entry replaced in its place", "[Names]\n030 123 4567 = Old\n5=B\n", "0301234567", EditKind::Name, "Mum",
         CallerRule::None, true, "[Names]\n0301234567=Mum\n5=B\n"},
        {"the last line keeps having no line end", "[Names]\n1=A", "1", EditKind::Name, "B", CallerRule::None, true,
         "[Names]\n1=B"},
        {"replaced in a later block", "[Names]\n2=A\n[Rules]\n[Names]\n1=X\r\n", "1", EditKind::Name, "B",
         CallerRule::None, true, "[Names]\n2=A\n[Rules]\n[Names]\n1=B\r\n"},
        {"every entry of the number goes", "[Names]\n0301234567=A\n[Rules]\n[Names]\n030-1234567=B\n", "0301234567",
         EditKind::Name, "Mum", CallerRule::None, true, "[Names]\n0301234567=Mum\n[Rules]\n[Names]\n"},
        {"comments and blank lines stay where they are", "; my callers\n[Names]\n; family\n1=A\n\n[Rules]\n",
         "0301234567", EditKind::Name, "Mum", CallerRule::None, true,
         "; my callers\n[Names]\n; family\n1=A\n0301234567=Mum\r\n\n[Rules]\n"},
        {"lines it cannot read stay", "[Names]\ngarbage\n\x01\x02\n1=A\n", "1", EditKind::Name, "B", CallerRule::None,
         true, "[Names]\ngarbage\n\x01\x02\n1=B\n"},
        {"an empty name removes the entry", "[Names]\r\n0301234567=Mum\r\n1=A\r\n", "0301234567", EditKind::Name, "",
         CallerRule::None, true, "[Names]\r\n1=A\r\n"},
        {"a name of blanks is empty", "[Names]\r\n0301234567=Mum\r\n", "0301234567", EditKind::Name, " \t ",
         CallerRule::None, true, "[Names]\r\n"},
        {"removing what is not there", "[Rules]\r\n", "0301234567", EditKind::Name, "", CallerRule::None, true,
         "[Rules]\r\n"},
        {"line breaks in a name become blanks", "", "1", EditKind::Name, "Mum\r\n[Rules]", CallerRule::None, true,
         "[Names]\r\n1=Mum  [Rules]\r\n"},
        {"blanks off the name's ends", "", "1", EditKind::Name, "  Mum  ", CallerRule::None, true,
         "[Names]\r\n1=Mum\r\n"},
        {"a name in quotes keeps them", "", "1", EditKind::Name, "\"Mum\"", CallerRule::None, true,
         "[Names]\r\n1=\"\"Mum\"\"\r\n"},
        {"a name cut to 63 characters", "", "1", EditKind::Name, longName, CallerRule::None, true,
         "[Names]\r\n1=" + longName.substr(0, 63) + "\r\n"},
        {"a name cut before a letter that would not fit", "", "1", EditKind::Name, std::string(62, 'n') + "\xC5\x81",
         CallerRule::None, true, "[Names]\r\n1=" + std::string(62, 'n') + "\r\n"},
        {"a name in UTF-8 as it is", "[Names]\r\n", "1", EditKind::Name, "M\xC3\xBCller \xCE\xA9", CallerRule::None, true,
         "[Names]\r\n1=M\xC3\xBCller \xCE\xA9\r\n"},
        {"the key as the number's digits", "", "030 123-4567", EditKind::Name, "Mum", CallerRule::None, true,
         "[Names]\r\n0301234567=Mum\r\n"},
        {"after a byte order mark", "\xEF\xBB\xBF", "1", EditKind::Name, "A", CallerRule::None, true,
         "\xEF\xBB\xBF[Names]\r\n1=A\r\n"},
        {"line ends of CR alone", "[Names]\r1=A\r", "2", EditKind::Name, "B", CallerRule::None, true,
         "[Names]\r1=A\r2=B\r\n"},
        {"a repeated entry between a lone CR and a blank line", "[Names]\n0800=\r0800=\n\n", "0800", EditKind::Name,
         "Sales", CallerRule::None, true, "[Names]\n0800=Sales\r\n\n"},
        {"a removed entry between a lone CR and a blank line", "[Names]\r0800=A\n\n", "0800", EditKind::Name, "",
         CallerRule::None, true, "[Names]\r\n\n"},
        {"a repeated heading: behind the first block's last entry", "[Names]\n1=A\n[Rules]\n1=never\n[Names]\n2=B\n",
         "3", EditKind::Name, "C", CallerRule::None, true,
         "[Names]\n1=A\n3=C\r\n[Rules]\n1=never\n[Names]\n2=B\n"},
        {"a repeated rules heading too", "[Rules]\n1=never\n[Names]\n1=A\n[Rules]\n2=through\n", "3", EditKind::Rule, "",
         CallerRule::NeverRing, true, "[Rules]\n1=never\n3=never\r\n[Names]\n1=A\n[Rules]\n2=through\n"},
        {"a heading with a comment", "[Names] ; mine\n", "1", EditKind::Name, "A", CallerRule::None, true,
         "[Names] ; mine\n1=A\r\n"},
        {"the same number's rule stays", "[Names]\n1=A\n[Rules]\n1=never\n", "1", EditKind::Name, "B",
         CallerRule::None, true, "[Names]\n1=B\n[Rules]\n1=never\n"},
        {"a rule", "[Names]\r\n1=A\r\n", "1", EditKind::Rule, "", CallerRule::NeverRing, true,
         "[Names]\r\n1=A\r\n\r\n[Rules]\r\n1=never\r\n"},
        {"a rule that could not be read replaced", "[Rules]\n1 = maybe\n", "1", EditKind::Rule, "",
         CallerRule::LetThrough, true, "[Rules]\n1=through\n"},
        {"no rule removes it", "[Rules]\n1=never\n2=never\n", "1", EditKind::Rule, "", CallerRule::None, true,
         "[Rules]\n2=never\n"},
        {"the rule for withheld callers", "[Rules]\n1=never\n", "Private", EditKind::Rule, "", CallerRule::NeverRing,
         true, "[Rules]\n1=never\nWithheld=never\r\n"},
        {"written in any case, replaced", "[Rules]\nWITHHELD=never\n", "P", EditKind::Rule, "",
         CallerRule::LetThrough, true, "[Rules]\nWithheld=through\n"},
        {"withheld callers have no name", "", "Private", EditKind::Name, "Someone", CallerRule::None, false, ""},
        {"no number, no name", "", "", EditKind::Name, "Someone", CallerRule::None, false, ""},
        {"no number, no rule", "", "", EditKind::Rule, "", CallerRule::NeverRing, false, ""},
        {"a zero byte: not a text file", std::string("[Names]\n1=A\0B\n", 14), "1", EditKind::Name, "C",
         CallerRule::None, false, ""},
        {"a file in UTF-16", std::string("\xFF\xFE[\0N\0]\0", 8), "1", EditKind::Name, "C", CallerRule::None, false,
         ""},
    };
}

// UTF-16 LE bytes of ASCII text and of the code units given.
static std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii)
        bytes += std::string(1, c) + '\0';
    return bytes;
}

std::vector<CallersEncodingRow> CallersEncodingRows()
{
    using E = CallersEncoding;
    const std::string names = "[Names]\r\n1=M\xC3\xBCller \xCE\xA9\r\n2=\xF0\x9F\x93\x9E\r\n";
    // The same text in UTF-16: u with diaeresis, capital omega, and a telephone receiver of two units.
    const std::string names16 = Utf16("[Names]\r\n1=M") + std::string("\xFC\0", 2) + Utf16("ller ") + "\xA9\x03" + Utf16("\r\n2=") +
                                "\x3D\xD8\xDE\xDC" + Utf16("\r\n");
    return {
        {"an empty file is a new one", "", true, E::Utf8Bom, true, ""},
        {"plain ASCII", "[Names]\r\n1=A\r\n", true, E::Utf8, true, "[Names]\r\n1=A\r\n"},
        {"UTF-8 without a mark", names, true, E::Utf8, true, names},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + names, true, E::Utf8Bom, true, names},
        {"the UTF-8 mark alone", "\xEF\xBB\xBF", true, E::Utf8Bom, true, ""},
        {"the UTF-8 mark before bytes that are not UTF-8", "\xEF\xBB\xBF" "1=M\xFCller", true, E::Utf8Bom, false, ""},
        {"ANSI", "[Names]\r\n1=M\xFCller\r\n", true, E::Ansi, false, ""},
        {"a lone continuation byte", "1=\x80", true, E::Ansi, false, ""},
        {"an overlong slash", "1=\xC0\xAF", true, E::Ansi, false, ""},
        {"a surrogate written in UTF-8", "1=\xED\xA0\x80", true, E::Ansi, false, ""},
        {"past the last code point", "1=\xF4\x90\x80\x80", true, E::Ansi, false, ""},
        {"a sequence cut at the end", "1=M\xC3", true, E::Ansi, false, ""},
        {"zero bytes without a mark are UTF-8", std::string("[\0N\0", 4), true, E::Utf8, true, std::string("[\0N\0", 4)},
        {"UTF-16 LE with its mark", "\xFF\xFE" + names16, true, E::Utf16Le, true, names},
        {"the UTF-16 mark alone", "\xFF\xFE", true, E::Utf16Le, true, ""},
        {"UTF-16 of an odd length", "\xFF\xFE" + Utf16("1=A") + "B", true, E::Utf16Le, false, ""},
        {"a high surrogate alone", "\xFF\xFE" + Utf16("1=") + "\x3D\xD8" + Utf16("A"), true, E::Utf16Le, false, ""},
        {"a high surrogate at the end", "\xFF\xFE" + Utf16("1=") + "\x3D\xD8", true, E::Utf16Le, false, ""},
        {"a low surrogate alone", "\xFF\xFE" + Utf16("1=") + "\xDE\xDC", true, E::Utf16Le, false, ""},
        {"UTF-16 BE", "\xFE\xFF" + std::string("\0[\0N", 4), false, E::Ansi, false, ""},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0[\0\0\0", 8), false, E::Ansi, false, ""},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0[", 8), false, E::Ansi, false, ""},
    };
}

std::vector<TipRow> TipRows()
{
    const std::string title200(200, 't');
    const std::string missed200(200, 'm');
    return {
        {"the title alone", "Ovira", "", "Ovira"},
        {"the count after the title", "Ovira", "2 missed calls", "Ovira\n2 missed calls"},
        {"no title", "", "2 missed calls", "2 missed calls"},
        {"a long title alone keeps 127", title200, "", title200.substr(0, 127)},
        {"a long title makes room for the count", title200, "2 missed calls",
         title200.substr(0, 127 - 15) + "\n2 missed calls"},
        {"a count text too long for the tip", "Ovira", missed200, missed200.substr(0, 127)},
        {"a count text that leaves no room for the title", "Ovira", missed200.substr(0, 126),
         missed200.substr(0, 126)},
        {"one character of title", "Ovira", missed200.substr(0, 125), "O\n" + missed200.substr(0, 125)},
    };
}

std::vector<BalloonRow> BalloonRows()
{
    const std::string name255(255, 'n');
    const std::string digits63(63, '5');
    return {
        {"name and number", "0301234567", "Mum", "Mum\n0301234567"},
        {"no name", "0301234567", "", "0301234567"},
        {"no number", "", "Unknown caller", "Unknown caller"},
        {"the same text twice", "Private", "Private", "Private"},
        {"a long name gives way to the number", digits63, name255,
         name255.substr(0, 255 - 63 - 1) + "\n" + digits63},
    };
}

} // namespace plain
