// The desk's element catalogue: its tree, its grid of cells, the start-up look
// that the interlocking reads back (lamps, hidden and disabled elements) and
// what each element means.

#include "desk/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zormia {
namespace {

using Names = std::set<std::string, std::less<>>;

// Looks an element up by name and throws with that name when the catalogue has none, so a test
// fails naming the missing element instead of dereferencing an empty result.
const ElementSpec& row(std::string_view name) {
    const auto id = elementByName(name);
    if (!id) throw std::runtime_error("no element " + std::string(name));
    return elementRow(*id);
}

// Dereferences the lookup unchecked, so the name must be in the catalogue; every caller below has
// already passed the same name through row().
int indexOf(std::string_view name) {
    return static_cast<int>(*elementByName(name));
}

// The names of the elements that satisfy `pred`.
template <typename Pred>
Names namesWhere(Pred pred) {
    // A set, so the result can be compared with a listed set regardless of catalogue order, and a
    // name counted twice collapses into one entry.
    Names out;
    for (const ElementSpec& e : catalogue())
        if (pred(e)) out.emplace(e.name);
    return out;
}

// Right and bottom lie one past the last pixel (left plus width), so two rects that only touch
// share no pixel.
struct Rect {
    int left, top, right, bottom;
};

// The element's place on the desk's client area.
Rect absolute(int index) {
    // Starts from the element's own offset and adds each parent's offset up to, but not including,
    // the canvas at index 0. For example, a tile at (1, 1) in a cell at (36, 2) lies at left 37,
    // top 3, and with width 64 its right is 101.
    const auto rows = catalogue();
    Rect r{rows[index].x, rows[index].y, 0, 0};
    for (int p = rows[index].parent; p != 0; p = rows[p].parent) {
        r.left += rows[p].x;
        r.top += rows[p].y;
    }
    r.right = r.left + rows[index].width;
    r.bottom = r.top + rows[index].height;
    return r;
}

bool isLamp(const ElementSpec& e) {
    return e.kind == ElementKind::Lamp || e.kind == ElementKind::BarLamp;
}

TEST(Catalogue, IsATreeInCreationOrderWithUniqueNamesFoundByName) {
    const auto rows = catalogue();
    // Checked first because every loop below indexes rows up to kElementCount.
    ASSERT_EQ(static_cast<int>(rows.size()), kElementCount);
    EXPECT_EQ(rows[0].name, "Canvas");
    EXPECT_EQ(rows[0].kind, ElementKind::Canvas);

    Names seen;
    for (int i = 0; i < kElementCount; ++i) {
        SCOPED_TRACE(std::string(rows[i].name));
        EXPECT_TRUE(seen.emplace(rows[i].name).second) << "name used twice";
        // The id of a name is its index, so ids follow creation order.
        ASSERT_EQ(elementByName(rows[i].name), static_cast<ElementId>(i));
        if (i > 0) {
            // A parent always has a smaller index, so every walk up the parents, as in absolute(),
            // ends at the canvas.
            EXPECT_LT(rows[i].parent, i) << "parent must be created first";
            EXPECT_NE(rows[i].kind, ElementKind::Canvas);
        }
    }
    // Lookup is exact: a trailing blank or an empty name finds nothing.
    EXPECT_FALSE(elementByName("nothing"));
    EXPECT_FALSE(elementByName("psa "));
    EXPECT_FALSE(elementByName(""));
}

TEST(Catalogue, OnlyPanelsHoldOtherElements) {
    const auto rows = catalogue();
    // Starts at 1 because the canvas at index 0 has no parent to check.
    for (int i = 1; i < kElementCount; ++i) {
        const ElementKind parentKind = rows[rows[i].parent].kind;
        EXPECT_TRUE(parentKind == ElementKind::Canvas || parentKind == ElementKind::Panel ||
                    parentKind == ElementKind::GradPanel)
            << rows[i].name << " lies in " << rows[rows[i].parent].name;
    }
}

TEST(Catalogue, ElementsFillTheClientAreaExactly) {
    // Every element lies inside the canvas, and together they reach from x = 5 to
    // 781 and from y = 1 to 528, no further.
    const ElementSpec& canvas = catalogue()[0];
    // Starts left and top at the canvas's far corner and right and bottom at 0, so the first
    // element's own rect replaces them through min and max.
    Rect extent{canvas.width, canvas.height, 0, 0};
    for (int i = 1; i < kElementCount; ++i) {
        const Rect r = absolute(i);
        SCOPED_TRACE(std::string(catalogue()[i].name));
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, canvas.width);
        EXPECT_LE(r.bottom, canvas.height);
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top),
                  std::max(extent.right, r.right), std::max(extent.bottom, r.bottom)};
    }
    EXPECT_EQ(extent.left, 5);
    EXPECT_EQ(extent.top, 1);
    EXPECT_EQ(extent.right, 781);
    EXPECT_EQ(extent.bottom, 528);
}

TEST(Catalogue, GridHasSixtySixRaisedCellsInPlace) {
    // clang-format off
    constexpr std::string_view kCells[6][11] = {
        {"Panel1",  "Panel2",  "Panel3",  "Panel4",  "R1C5", "Panel5",  "Panel6",  "Panel7",  "Panel8",  "R1C10", "R1C11"},
        {"Panel9",  "Panel10", "Panel11", "Panel12", "R2C5", "Panel13", "Panel14", "Panel15", "Panel16", "R2C10", "R2C11"},
        {"Panel17", "Panel18", "Panel19", "Panel20", "R3C5", "Panel21", "Panel22", "Panel23", "Panel24", "R3C10", "R3C11"},
        {"Panel25", "Panel26", "Panel27", "Panel28", "R4C5", "Panel29", "Panel30", "Panel31", "Panel32", "R4C10", "R4C11"},
        {"Panel33", "Panel34", "Panel44", "Panel36", "R5C5", "Panel37", "Panel38", "Panel39", "Panel40", "R5C10", "R5C11"},
        {"Panel41", "Panel42", "Panel43", "Panel35", "R6C5", "Panel45", "Panel46", "Panel47", "Panel48", "R6C10", "R6C11"},
    };
    // clang-format on
    constexpr int kLeft[11] = {36, 102, 168, 233, 299, 365, 431, 497, 562, 628, 693};
    constexpr int kTop[6] = {2, 67, 133, 199, 264, 329};

    Names grid;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 11; ++c) {
            SCOPED_TRACE(std::string(kCells[r][c]));
            const ElementSpec& cell = row(kCells[r][c]);
            grid.emplace(cell.name);
            EXPECT_EQ(cell.kind, ElementKind::Panel);
            EXPECT_EQ(cell.parent, 0);
            EXPECT_EQ(cell.width, 66);
            EXPECT_EQ(cell.height, 66);
            EXPECT_EQ(cell.attrs.bevel, Bevel::Raised);
            // Cell positions may be one pixel off the listed columns and rows.
            EXPECT_LE(std::abs(cell.x - kLeft[c]), 1);
            EXPECT_LE(std::abs(cell.y - kTop[r]), 1);
            // Track cells: all of rows 3 and 4, and track 3 in row 2.
            const bool track = r == 2 || r == 3 || (r == 1 && c < 3);
            EXPECT_EQ(cell.attrs.colour, track ? colour::trackCell : colour::lime);
        }
    }
    // Checks that the 66 names in the table are 66 different cells.
    EXPECT_EQ(grid.size(), 66u);

    // The cells are the canvas's first 66 children, row by row; the free-standing
    // elements come after them and so lie over them.
    std::vector<std::string_view> canvasChildren;
    // Skips the canvas itself, so only the elements whose parent is the canvas are collected.
    for (const ElementSpec& e : catalogue().subspan(1))
        if (e.parent == 0) canvasChildren.push_back(e.name);
    ASSERT_GT(canvasChildren.size(), 66u);
    // Position i maps to row i / 11 and column i % 11; for example, i = 12 gives row 1, column 1,
    // which is "Panel10".
    for (int i = 0; i < 66; ++i) EXPECT_EQ(canvasChildren[i], kCells[i / 11][i % 11]);
    for (std::size_t i = 66; i < canvasChildren.size(); ++i)
        EXPECT_FALSE(grid.contains(canvasChildren[i])) << canvasChildren[i];
}

TEST(Catalogue, TilesStartWithTheirPicturesAtTheBottomOfTheirCells) {
    const std::pair<std::string_view, std::string_view> kTiles[] = {
        {"im1", "AW1Z"},  {"im2", "AW1S"},  {"im3", "AW7S"},   {"im4", "AW1Z"},  {"im5", "AW1S"},
        {"im6", "AW4PB"}, {"im7", "AW3PB"}, {"im8", "AW1S"},   {"im9", "AW1S"},  {"im10", "AW1S"},
        {"im11", "AW1S"}, {"im12", "AW1S"}, {"im13", "AW1S"},  {"im14", "AW1S"}, {"im15", "AW1Z"},
        {"im16", "AW1S"}, {"im17", "AW1S"}, {"im18", "AW4PB"}, {"im19", "AW1S"}, {"im20", "AW1S"},
        {"im21", "AW1S"}, {"im22", "AW1S"}, {"im23", "AW1S"},  {"im24", "AW1S"}, {"im25", "AW1S"},
    };
    Names listed;
    for (const auto& [name, picture] : kTiles) {
        SCOPED_TRACE(std::string(name));
        listed.emplace(name);
        const ElementSpec& tile = row(name);
        EXPECT_EQ(tile.kind, ElementKind::Tile);
        EXPECT_EQ(tile.attrs.text, picture);
        EXPECT_EQ(tile.width, 64);
        EXPECT_EQ(tile.height, 64);
        // Only im1 and im9 sit at (0, 2) in their cells; every other tile sits at (1, 1).
        const bool shifted = name == "im1" || name == "im9";
        EXPECT_EQ(tile.x, shifted ? 0 : 1);
        EXPECT_EQ(tile.y, shifted ? 2 : 1);
        // A tile lies in a track cell and is its first child, below everything else.
        const int index = indexOf(name);
        // The tile comes straight after its cell in creation order, so it is the cell's first
        // child and is drawn beneath the cell's other children.
        EXPECT_EQ(tile.parent, index - 1);
        EXPECT_EQ(catalogue()[tile.parent].attrs.colour, colour::trackCell);
    }
    // The listed tiles are all the tiles there are.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return e.kind == ElementKind::Tile; }), listed);
    // Every track cell carries a tile.
    for (int i = 1; i < kElementCount; ++i) {
        const ElementSpec& e = catalogue()[i];
        // The reverse check: wherever a track cell sits at index i, the element at i + 1 is a
        // tile.
        if (e.parent == 0 && e.attrs.colour == colour::trackCell) {
            EXPECT_EQ(catalogue()[i + 1].kind, ElementKind::Tile) << e.name;
        }
    }
}

TEST(Catalogue, StartUpLampsShowEverySignalAtStop) {
    const Names kOn = {"ALed6",  "ALed8",  "ALed11", "ALed15", "ALed1",  "ALed16",
                       "ALed21", "ALed26", "ALed31", "ALed36", "ALed41", "ALed46"};
    // Exactly these twelve lamps start lit, and no element that is not a lamp starts lit.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return isLamp(e) && e.attrs.on; }), kOn);
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return !isLamp(e) && e.attrs.on; }), Names{});
    for (const auto& name : kOn) EXPECT_EQ(row(name).attrs.colour, colour::red) << name;

    // White substitute-signal lamps and the yellow block lamps flash at 500 ms;
    // every other lamp is steady at the default period.
    const Names kFlashing = {"ALed5",  "ALed7",  "ALed10", "ALed13", "ALed3",  "ALed18",
                             "ALed23", "ALed28", "ALed33", "ALed38", "ALed48", "ALed43",
                             "ALed39", "ALed44", "ALed51", "ALed52"};
    // The set of lamps that start blinking must equal the listed set exactly.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return isLamp(e) && e.attrs.blink; }),
              kFlashing);
    for (const ElementSpec& e : catalogue()) {
        if (!isLamp(e)) continue;
        SCOPED_TRACE(std::string(e.name));
        // Each lamp's interval follows from its blink flag: 500 ms when it blinks, 1000 otherwise.
        EXPECT_EQ(e.attrs.interval, e.attrs.blink ? 500 : 1000);
        EXPECT_NE(e.attrs.colour, kNoColour);
        // Size depends on kind: a Lamp is 16 by 16, any other lamp (a BarLamp) is 22 by 14.
        if (e.kind == ElementKind::Lamp) {
            EXPECT_EQ(e.width, 16);
            EXPECT_EQ(e.height, 16);
        } else {
            EXPECT_EQ(e.width, 22);
            EXPECT_EQ(e.height, 14);
        }
    }
    // Bar lamps (ALed39, ALed44, ALed51 and ALed52) also appear in the blinking set above.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return e.kind == ElementKind::BarLamp; }),
              (Names{"ALed34", "ALed39", "ALed44", "ALed49", "ALed51", "ALed52"}));
}

TEST(Catalogue, HiddenAndDisabledAtStartUp) {
    // Only these elements start hidden, and only the release buttons "zw…" start disabled.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return e.attrs.hidden; }),
              (Names{"Panel55", "Panel56", "Panel57", "Panel63", "Panel64", "jszd", "symulator"}));
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return e.attrs.disabled; }),
              (Names{"zwa", "zwb", "zwc", "zwd", "zwg", "zwh"}));
}

TEST(Catalogue, EachReleaseButtonIsCrossedByItsSeal) {
    const std::pair<std::string_view, std::string_view> kSeals[] = {
        {"zwa", "pzwa"}, {"zwb", "pzwb"}, {"zwc", "pzwc"},
        {"zwd", "pzwd"}, {"zwg", "pzwg"}, {"zwh", "pzwh"},
    };
    for (const auto& [button, seal] : kSeals) {
        SCOPED_TRACE(std::string(seal));
        const ElementSpec& s = row(seal);
        EXPECT_EQ(s.kind, ElementKind::SealBar);
        // A seal shares its button's parent and has a larger index, so it is drawn above the
        // button.
        EXPECT_EQ(s.parent, row(button).parent);
        EXPECT_GT(indexOf(seal), indexOf(button)) << "the seal is drawn over the button";
        const Rect b = absolute(indexOf(button)), r = absolute(indexOf(seal));
        // The two rects must share at least one pixel; because the comparisons are strict, rects
        // that only touch do not pass.
        EXPECT_TRUE(r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom);
    }
    // Compares counts so that no seal bar exists beyond the six listed.
    EXPECT_EQ(
        namesWhere([](const ElementSpec& e) { return e.kind == ElementKind::SealBar; }).size(),
        std::size(kSeals));
}

TEST(Catalogue, ButtonsHaveTheColourPairOfTheirFamily) {
    using namespace colour;
    struct Family {
        Rgb bright, dark;
        std::vector<std::string_view> buttons;
    };
    // Each family gives one bright and one dark colour, held in colour and colour2.
    const Family kFamilies[] = {
        {lime, grey, {"psa", "psb", "psc", "psd", "psg", "psh", "SemP"}},
        {black,
         grey,
         {"psza", "pszb", "pszc", "pszd", "pszg", "pszh",  //
          "zwa", "zwb", "zwc", "zwd", "zwg", "zwh"}},
        {silver, white, {"am", "bm", "cm"}},
        {red, white, {"ppoz1", "pwbla", "pwbl2", "ppoz2"}},
        {silver, black, {"pkog", "pdkog", "pdpod", "pdpo2", "pdkox", "pkoy"}},
    };
    Names listed;
    for (const Family& f : kFamilies) {
        for (std::string_view name : f.buttons) {
            SCOPED_TRACE(std::string(name));
            listed.emplace(name);
            const ElementSpec& b = row(name);
            EXPECT_EQ(b.kind, ElementKind::Button);
            EXPECT_EQ(b.attrs.colour, f.bright);
            EXPECT_EQ(b.attrs.colour2, f.dark);
        }
    }
    // Every button belongs to exactly one listed family.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return e.kind == ElementKind::Button; }),
              listed);
}

TEST(Catalogue, TheTenUseCountersAndTheTwoPointButtons) {
    // Exactly these ten elements are counters.
    EXPECT_EQ(
        namesWhere([](const ElementSpec& e) { return e.kind == ElementKind::Counter; }),
        (Names{"lia", "lib", "lic", "lid", "lig", "lih", "licznikg", "ldpod", "ldpov", "ldkoy"}));
    for (std::string_view name : {"z1ab", "z1cd"}) {
        const ElementSpec& b = row(name);
        EXPECT_EQ(b.kind, ElementKind::PointButton);
        EXPECT_EQ(b.attrs.text, "+");
    }
}

TEST(Catalogue, OnlyTheSzGCellCarriesTheHint) {
    // Panel8 is the only element with a non-empty hint.
    EXPECT_EQ(namesWhere([](const ElementSpec& e) { return !e.attrs.hint.empty(); }),
              Names{"Panel8"});
    EXPECT_EQ(row("Panel8").attrs.hint, "Jazda poc.wyj\u0105tkowo tylko po utwierdzonej drodze !");
    EXPECT_EQ(row("Label2").attrs.text, "Symulacja zaj\u0119to\u015bci");
    EXPECT_EQ(row("Label3D12").attrs.text, "OBRAZY SEMAFOR\u00d3W W TERENIE");
}

// Every element says what it is, except those that say it with their text (a
// label, a boxed letter, "UKRYJ", "PERON 1"), which have no meaning of their own.
TEST(Catalogue, EveryElementThatReadsNoTextSaysWhatItIs) {
    // An element that shows its own text (labels, boxed letters, push buttons, and gradient panels
    // that carry text) must have text and no meaning; every other element, the canvas included,
    // must have a meaning.
    for (const ElementSpec& e : catalogue()) {
        SCOPED_TRACE(std::string(e.name));
        const bool readsItsText = e.kind == ElementKind::Label || e.kind == ElementKind::Label3D ||
                                  e.kind == ElementKind::BoxLabel ||
                                  e.kind == ElementKind::PushButton ||
                                  (e.kind == ElementKind::GradPanel && !e.attrs.text.empty());
        if (readsItsText) {
            EXPECT_EQ(e.meaning, "");
            EXPECT_NE(e.attrs.text, "");
        } else {
            EXPECT_NE(e.meaning, "");
        }
    }
    // Spot checks of meanings for one lamp, one tile and one grid cell.
    EXPECT_EQ(row("ALed4").meaning, "Lampa zielona semafora A na pulpicie");
    EXPECT_EQ(row("im6").meaning, "Odcinek IZ1, zwrotnica 1cd");
    EXPECT_EQ(row("Panel9").meaning, "Pole pulpitu, rz\u0105d 2, kolumna 1");
}

}  // namespace
}  // namespace zormia
