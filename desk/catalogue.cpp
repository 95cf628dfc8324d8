/*
 * Builds the desk's element table at compile time from catalogue.def, with the canvas first, and
 * looks elements up by name through a sorted index of row numbers built on the first lookup.
 */
#include "desk/catalogue.h"

#include <algorithm>
#include <array>

namespace zormia {
namespace {

using namespace colour;
using enum ElementKind;
constexpr Bevel Raised = Bevel::Raised;
constexpr Direction Right = Direction::Right, Left = Direction::Left;
constexpr Shading Down = Shading::Down, HorzOut = Shading::HorzOut;

// The desk's client area: elements lie from x = 5 to 781 and y = 1 to 528.
constexpr int kCanvasWidth = 787;
constexpr int kCanvasHeight = 531;

constexpr ElementSpec row(std::string_view name, ElementKind kind, int parent, int x, int y,
                          int width, int height, std::string_view meaning, ElementAttrs attrs) {
    return {name, kind, parent, x, y, width, height, meaning, attrs};
}

// Row i describes the element whose ElementId has the value i: the canvas is row 0 and the E rows
// follow in catalogue.def's order, so a parent's ElementId cast to int is its row index.
const ElementSpec kCatalogue[] = {
    row("Canvas", Canvas, 0, 0, 0, kCanvasWidth, kCanvasHeight, "Pulpit stacji ZORMIA",
        {.colour = deskBack}),
#define E(name, kind, parent, x, y, w, h, meaning, ...) \
    row(#name, kind, static_cast<int>(ElementId::parent), x, y, w, h, meaning, {__VA_ARGS__}),
#include "desk/catalogue.def"
#undef E
};
// A row added to or dropped from catalogue.def without the matching ElementId change stops the
// build here.
static_assert(std::size(kCatalogue) == kElementCount);

}  // namespace

std::span<const ElementSpec> catalogue() {
    return kCatalogue;
}

std::optional<ElementId> elementByName(std::string_view name) {
    // Built once, on the first call; the catalogue itself keeps its own order, and only this index
    // of row numbers is sorted by name.
    static const auto sorted = [] {
        std::array<int, kElementCount> order{};
        for (int i = 0; i < kElementCount; ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [](int a, int b) { return kCatalogue[a].name < kCatalogue[b].name; });
        return order;
    }();
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](int i, std::string_view n) { return kCatalogue[i].name < n; });
    // lower_bound lands on the first name not below the one sought, so an unknown name shows up as
    // a different name there or as the end, and gives nullopt.
    if (it == sorted.end() || kCatalogue[*it].name != name) return std::nullopt;
    return static_cast<ElementId>(*it);
}

}  // namespace zormia
