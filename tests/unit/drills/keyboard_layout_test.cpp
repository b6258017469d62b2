/*
 * Checks the geometry of the two keyboard pictures in twips: where the keys, the progress bar and
 * the controls around them land on a given display. The parameterised tests run once for each row
 * of the pictures table, reach its keys and placements through function pointers, and pass an
 * origin to keyRect and progressBarRect. A second suite crosses four display sizes with both
 * pictures and follows the controls under the bar through place and dropBelowBar. Many expected
 * values are literals worked out for these sizes, so a changed offset or share needs new numbers
 * here.
 */
#include "drills/keyboard/keyboard_layout.h"
#include "drills/character_targets.h"
#include "drills/keyboard/keyboard_pictures.h"
#include "input/cp1251.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// 1024 × 768 pixels at 15 twips a pixel.
constexpr double W = 15360;
constexpr double H = 11520;

struct Picture {
    const char* label;
    std::span<const PictureKey> (*keys)();
    CharacterSet drill;
    const char* firstLetter;  // the key at the start of row 1
    std::span<const Placement> (*placements)();
    double startTop;  // top of "Пуск" at 1024 × 768
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// Picture; without it a failing case would show as raw bytes.
void PrintTo(const Picture& picture, std::ostream* os)
{
    *os << "the " << picture.label << " keyboard";
}

const Picture pictures[] = {
    {"Russian", russianKeyboard, CharacterSet::Russian, "й", russianPlacements, 1654.2},
    {"English", englishKeyboard, CharacterSet::English, "q", englishPlacements, 2952.45},
};

class KeyboardPicture : public testing::TestWithParam<Picture> {
protected:
    const PictureKey& key(const char* name) const
    {
        const PictureKey* found = findKey(GetParam().keys(), name);
        // A missing name is reported but the test goes on: a fatal ASSERT cannot stand in a
        // function that returns a value. The blank key is static so that the returned reference
        // stays valid.
        EXPECT_NE(found, nullptr) << name;
        static const PictureKey missing{"", "", 0, 0, 0, 0, 0, {}, KeyPicture::None, false};
        return found != nullptr ? *found : missing;
    }
};

TEST_P(KeyboardPicture, SitsCentredAt36PercentOfTheHeightOn1024By768)
{
    // The keyboard is 10368 twips wide (12864 - 2496), so it starts at (15360 - 10368) / 2 = 2496.
    // Its top is 11520 * 0.36 = 4147.2.
    const KeyboardOrigin origin = keyboardOrigin(W, H);
    EXPECT_DOUBLE_EQ(origin.left, 2496);
    EXPECT_DOUBLE_EQ(origin.top, 4147.2);

    const TwipsRect first = keyRect(key(GetParam().firstLetter), origin);
    EXPECT_DOUBLE_EQ(first.left, 3468);
    EXPECT_DOUBLE_EQ(first.top, 4879.2);
    EXPECT_DOUBLE_EQ(keyRect(key("Command14"), origin).right(), 12864);
    EXPECT_DOUBLE_EQ(keyRect(key("Command13"), origin).right(), 12864);
    EXPECT_DOUBLE_EQ(keyRect(key("Command4"), origin).left, origin.left);

    const TwipsRect bar = progressBarRect(GetParam().keys(), origin);
    EXPECT_DOUBLE_EQ(bar.left, 2496);
    EXPECT_DOUBLE_EQ(bar.width, 9750);
    EXPECT_DOUBLE_EQ(bar.top, 7987.2);
    EXPECT_DOUBLE_EQ(bar.height, 285);
}

TEST_P(KeyboardPicture, IsCutAtTheLeftButNotShrunkOnANarrowDisplay)
{
    // The left edge is (9000 - 10368) / 2 = -684. It must stay negative: clamping it to 0 would
    // push the keyboard off centre.
    const KeyboardOrigin origin = keyboardOrigin(9000, 6000);
    EXPECT_DOUBLE_EQ(origin.left, -684);
    const TwipsRect ctrl = keyRect(key("Command4"), origin);
    EXPECT_DOUBLE_EQ(ctrl.left, -684);
    EXPECT_DOUBLE_EQ(ctrl.width, 972);
    const TwipsRect space = keyRect(key("Command24"), origin);
    EXPECT_DOUBLE_EQ(space.left, -684 + 2796);
    EXPECT_DOUBLE_EQ(space.width, 4572);
    EXPECT_DOUBLE_EQ(progressBarRect(GetParam().keys(), origin).width, 9750);
}

// Each target character has exactly one key whose caption is that character, and no other key
// is ever painted.
TEST_P(KeyboardPicture, EveryTargetHasExactlyOneKey)
{
    const Picture& picture = GetParam();
    int targetKeys = 0;
    for (const PictureKey& k : picture.keys()) {
        if (k.target) {
            ++targetKeys;
            const QString caption = QString::fromUtf8(k.caption);
            // Fatal, because caption[0] below needs a character to read. The size is taken after
            // decoding, as a Cyrillic letter is two bytes in UTF-8 but one QChar.
            ASSERT_EQ(caption.size(), 1) << k.name;
            EXPECT_TRUE(isCharacterTarget(picture.drill, cp1251::fromUnicode(caption[0])))
                << k.name << " is painted but never drawn";
        }
    }
    int targets = 0;
    for (int code = 1; code < 256; ++code) {
        if (!isCharacterTarget(picture.drill, code)) {
            continue;
        }
        ++targets;
        const QString text(cp1251::toUnicode(code));
        int matching = 0;
        for (const PictureKey& k : picture.keys()) {
            // The conditional takes the whole && expression as its test, so this adds 1 only for a
            // painted key with the same caption.
            matching += k.target && QString::fromUtf8(k.caption) == text ? 1 : 0;
        }
        EXPECT_EQ(matching, 1) << "target " << text.toStdString();
    }
    EXPECT_EQ(targetKeys, targets);
    // The literal counts catch a character lost from both the drill and the picture, which the
    // comparisons above would let through.
    EXPECT_EQ(targets, picture.drill == CharacterSet::Russian ? 37 : 31);
}

// A slip in an offset shows as two keys on top of each other or a key beyond the edges. The
// halves of the split key overlap a little by design.
TEST_P(KeyboardPicture, KeysStayInsideTheKeyboardAndDoNotOverlap)
{
    const auto keys = GetParam().keys();
    const KeyboardOrigin origin{0, 0};
    // Only a pair at the same x and row with at least one positive drop is excused. Two ordinary
    // keys given the same place by mistake are still compared.
    auto splitHalves = [](const PictureKey& a, const PictureKey& b) {
        return a.x == b.x && a.row == b.row && (a.drop > 0 || b.drop > 0);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TwipsRect a = keyRect(keys[i], origin);
        EXPECT_GE(a.left, 0) << keys[i].name;
        EXPECT_LE(a.right(), keyboardWidth) << keys[i].name;
        EXPECT_LE(a.bottom(), 4 * keyPitch + 612) << keys[i].name;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (splitHalves(keys[i], keys[j])) {
                continue;
            }
            const TwipsRect b = keyRect(keys[j], origin);
            // One free axis is enough to keep two keys apart, and <= lets neighbours share an
            // edge.
            const bool apart = a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top ||
                               b.bottom() <= a.top;
            EXPECT_TRUE(apart) << keys[i].name << " overlaps " << keys[j].name;
        }
    }
}

TEST_P(KeyboardPicture, PlacesTheFrameControlsByTheirShareOfTheFreeSpace)
{
    // GetParam is static, so the lambda needs no capture. Both returns must yield a Placement,
    // since the return type is deduced; an unknown name fails the test and gives zero shares.
    auto placementOf = [](const char* name) {
        for (const Placement& p : GetParam().placements()) {
            if (std::strcmp(p.control, name) == 0) {
                return p;
            }
        }
        ADD_FAILURE() << name;
        return Placement{name, 0, 0};
    };
    const TwipsRect start = place(placementOf("Command22"), W, H, 1812, 492);
    EXPECT_DOUBLE_EQ(start.left, 6774);
    // The height matters because a share applies to what the control leaves free: (11520 - 492) *
    // 0.15 = 1654.2 for Russian, (11520 - 585) * 0.27 = 2952.45 for English.
    const double startHeight = GetParam().drill == CharacterSet::Russian ? 492 : 585;
    EXPECT_NEAR(place(placementOf("Command22"), W, H, 1812, startHeight).top, GetParam().startTop,
                1e-9);

    const TwipsRect results = place(placementOf("Command1"), W, H, 1572, 612);
    EXPECT_DOUBLE_EQ(results.left, (15360 - 1572) * 0.92);
    EXPECT_DOUBLE_EQ(results.top, (11520 - 612) * 0.85);
    // The Caps Lock warning hangs from 15 % of the whole height, whatever its own height.
    EXPECT_DOUBLE_EQ(place(placementOf("Label1"), W, H, 6015, 345).top, 1728);
    EXPECT_DOUBLE_EQ(place(placementOf("Label10"), W, H, 100, 300).left, (15360 - 100) * 0.73);
    EXPECT_DOUBLE_EQ(place(placementOf("Label8"), W, H, 100, 300).top, (11520 - 300) * 0.81);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothPictures, KeyboardPicture, testing::ValuesIn(pictures),
                         [](const auto& info) { return std::string(info.param.label); });

// The controls under the bar on a display: the counters and "Результат" as the placements put
// them, then moved down as far as dropBelowBar says.
struct Display {
    const char* label;
    double width;
    double height;
    bool keepsItsPlaces;  // the counters were clear of the bar to begin with
};

void PrintTo(const Display& display, std::ostream* os)
{
    *os << "a display of " << display.width << " x " << display.height << " twips";
}

class UnderTheBar : public testing::TestWithParam<Display> {};

TEST_P(UnderTheBar, TheCountersAndResultStayClearOfTheBarAndOnTheScreen)
{
    const Display display = GetParam();
    for (const Picture& picture : pictures) {
        const auto table = picture.placements();
        const auto placed = [&](const char* name, double w, double h) {
            for (const Placement& p : table) {
                if (std::strcmp(p.control, name) == 0) {
                    return place(p, display.width, display.height, w, h);
                }
            }
            ADD_FAILURE() << name;
            return TwipsRect{};
        };
        // A counter's height in MS Sans Serif 12, a caption's in Arial 12 bold.
        const TwipsRect counter = placed("Label9", 400, 300);
        const TwipsRect caption = placed("Label12", 1200, 285);
        const TwipsRect result = placed("Command1", 1572, 612);
        const TwipsRect bar =
            progressBarRect(picture.keys(), keyboardOrigin(display.width, display.height));
        // One drop, measured from the higher of the two controls, moves all three, so their
        // spacing is kept. On 800x600 the bar ends at 3240 + 3840 + 285 = 7365 while the result
        // button starts at (9000 - 612) * 0.85 = 7129.8, so the drop must be at least 235.2 plus
        // the gap.
        const double drop = dropBelowBar(bar, std::min(counter.top, result.top));
        SCOPED_TRACE(std::string(display.label) + ", " + picture.label);
        if (display.keepsItsPlaces) {
            EXPECT_EQ(drop, 0);
        } else {
            EXPECT_GT(drop, 0);
        }
        for (const TwipsRect& below : {counter, caption, result}) {
            EXPECT_GE(below.top + drop, bar.bottom() + gapUnderBar);
            EXPECT_LE(below.bottom() + drop, display.height);
        }
        EXPECT_LE(counter.bottom() + drop, caption.top + drop) << "the counter over its caption";
    }
}

// A twip is 1/1440 inch, so a pixel is 15 twips at 96 dpi but 12 at 120 dpi: 1024 * 12 = 12288.
// The same pixels thus leave less room for a keyboard of fixed twips.
INSTANTIATE_TEST_SUITE_P(Displays, UnderTheBar,
                         testing::Values(Display{"1024x768_96dpi", 15360, 11520, true},
                                         Display{"1280x1024_96dpi", 19200, 15360, true},
                                         Display{"800x600_96dpi", 12000, 9000, false},
                                         Display{"1024x768_120dpi", 12288, 9216, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(KeyboardPicture, SplitKeysHangLowerInTheirRow)
{
    const KeyboardOrigin origin{0, 0};
    // Row 3 starts at 3 * 732 = 2196 and this key hangs 368 lower; in the English picture row 2
    // starts at 1464 and the split key hangs 296 lower.
    EXPECT_DOUBLE_EQ(keyRect(*findKey(russianKeyboard(), "точка"), origin).top, 2564);
    EXPECT_DOUBLE_EQ(keyRect(*findKey(russianKeyboard(), "запятая"), origin).top, 2196);
    EXPECT_DOUBLE_EQ(keyRect(*findKey(englishKeyboard(), "тчк_зпт"), origin).top, 1760);
    EXPECT_DOUBLE_EQ(keyRect(*findKey(englishKeyboard(), "две_тчк"), origin).top, 1464);
}

}  // namespace
