#pragma once
// The desk's elements as the catalogue has them: by name, and where they lie in
// the desk's own pixels (at 100 %), summed up the catalogue's parents, so that
// the tests do not take the places from the widgets they check.

#include <QPoint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "desk/catalogue.h"

namespace zormia::testing {

inline ElementId idOf(std::string_view name) {
    const auto id = elementByName(name);
    if (!id) throw std::runtime_error("no element " + std::string(name));
    return *id;
}

// The element's top left corner in the desk's own pixels.
inline QPoint deskOrigin(ElementId id) {
    QPoint origin;
    for (int i = static_cast<int>(id); i != 0; i = catalogue()[i].parent) {
        origin += QPoint(catalogue()[i].x, catalogue()[i].y);
    }
    return origin;
}

// The middle of the element in the desk's own pixels.
inline QPoint deskMiddle(ElementId id) {
    const ElementSpec& row = elementRow(id);
    return deskOrigin(id) + QPoint(row.width / 2, row.height / 2);
}

}  // namespace zormia::testing
