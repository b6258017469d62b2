/*
 * Supplies the word list of the English word drill as one shared TargetList over a constant array.
 * The number after each row of five is the entry number of its first word, so "debug", fourth in
 * the row marked 11, is entry 14 at index 13. The array is fixed at 100: a longer list does not
 * compile, while a shorter one leaves empty words at the end.
 */
#include "drills/target_lists.h"

#include <array>
#include <string_view>

namespace {

// The English words of level 3; the slot n - 1 holds entry n.
// clang-format off
constexpr std::array<std::u16string_view, 100> entries{
    u"name", u"program", u"file", u"view", u"edition",  // 1
    u"line", u"delete", u"enter", u"print", u"bus",  // 6
    u"printer", u"disk", u"option", u"debug", u"music",  // 11
    u"excel", u"soft", u"access", u"Microsoft", u"word",  // 16
    u"Paint", u"circle", u"screen", u"home", u"font",  // 21
    u"width", u"height", u"format", u"window", u"table",  // 26
    u"rectangle", u"function", u"work", u"for", u"step",  // 31
    u"freeware", u"hardware", u"software", u"shareware", u"lundi",  // 36
    u"mardi", u"end", u"and", u"or", u"label",  // 41
    u"command", u"picture", u"image", u"list", u"control",  // 46
    u"alt", u"media", u"macromedia", u"multimedia", u"examen",  // 51
    u"example", u"question", u"live", u"town", u"page",  // 56
    u"byte", u"bit", u"power", u"first", u"timer",  // 61
    u"input", u"output", u"Basic", u"Pascal", u"all",  // 66
    u"welcome", u"right", u"left", u"top", u"press",  // 71
    u"one", u"two", u"three", u"guide", u"dialog",  // 76
    u"immediate", u"binari", u"call", u"color", u"close",  // 81
    u"open", u"data", u"girle", u"family", u"button",  // 86
    u"number", u"declare", u"true", u"false", u"next",  // 91
    u"goto", u"gosub", u"then", u"filter", u"integer",  // 96
};
// clang-format on

}  // namespace

const TargetList& englishWords()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program exits.
    static const TargetList list{entries};
    return list;
}
