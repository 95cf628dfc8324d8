// The list of the desk's elements for the README, made from the catalogue
// (desk/catalogue.def): every element's name, kind, the element it lies in and
// its meaning, in the catalogue's order.
//
//   element_list               print the list
//   element_list --check FILE  exit 1 when the list in FILE is not the catalogue's
//   element_list --write FILE  put the catalogue's list into FILE
//
// In FILE the list stands between the two marker lines below; everything else is
// left as it is.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "desk/catalogue.h"

namespace {

using zormia::ElementKind;
using zormia::ElementSpec;

constexpr std::string_view kBegin =
    "<!-- The element list: made by tools/element_list.cpp from desk/catalogue.def. -->";
constexpr std::string_view kEnd = "<!-- End of the element list. -->";

std::string_view kindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Canvas:
            return "desk";
        case ElementKind::Panel:
            return "panel";
        case ElementKind::GradPanel:
            return "gradient panel";
        case ElementKind::Tile:
            return "track tile";
        case ElementKind::Lamp:
            return "lamp";
        case ElementKind::BarLamp:
            return "bar lamp";
        case ElementKind::Button:
            return "button";
        case ElementKind::PointButton:
            return "point button";
        case ElementKind::Counter:
            return "counter";
        case ElementKind::Label:
            return "label";
        case ElementKind::Label3D:
            return "raised label";
        case ElementKind::SealBar:
            return "seal bar";
        case ElementKind::ArrowButton:
            return "arrow button";
        case ElementKind::BoxLabel:
            return "boxed letter";
        case ElementKind::Triangle:
            return "triangle";
        case ElementKind::Shape:
            return "rectangle";
        case ElementKind::Clock:
            return "clock";
        case ElementKind::ToggleButton:
            return "two-state button";
        case ElementKind::PushButton:
            return "push button";
    }
    return "?";
}

// The lines between the markers.
std::string list() {
    const auto elements = zormia::catalogue().subspan(1);  // the desk itself is PUL
    std::ostringstream out;
    out << "<details><summary>All " << elements.size() << " elements of the desk</summary>\n\n"
        << "| name | kind | in | meaning |\n"
        << "| --- | --- | --- | --- |\n";
    for (const ElementSpec& row : elements) {
        const std::string_view parent =
            row.parent == 0 ? std::string_view("PUL") : zormia::catalogue()[row.parent].name;
        out << "| `" << row.name << "` | " << kindName(row.kind) << " | `" << parent << "` | ";
        // A label means what it reads.
        if (row.meaning.empty()) {
            out << '"' << row.attrs.text << '"';
        } else {
            out << row.meaning;
        }
        out << " |\n";
    }
    out << "\n</details>\n";
    return out.str();
}

struct Split {
    std::string before, inside, after;  // before ends with the begin marker's line
};

bool split(const std::string& text, Split& parts) {
    const auto begin = text.find(std::string(kBegin) + '\n');
    if (begin == std::string::npos) return false;
    const auto from = begin + kBegin.size() + 1;
    const auto end = text.find(kEnd, from);
    if (end == std::string::npos) return false;
    parts = {text.substr(0, from), text.substr(from, end - from), text.substr(end)};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        std::cout << list();
        return 0;
    }
    const std::string_view option = argv[1];
    if (argc != 3 || (option != "--check" && option != "--write")) {
        std::cerr << "usage: element_list [--check FILE | --write FILE]\n";
        return 2;
    }
    const char* path = argv[2];
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Split parts;
    if (!in || !split(text.str(), parts)) {
        std::cerr << path << ": no element list between the lines\n"
                  << kBegin << "\n"
                  << kEnd << "\n";
        return 2;
    }
    const std::string wanted = list();
    if (option == "--check") {
        if (parts.inside == wanted) return 0;
        std::cerr << path << ": the element list differs from desk/catalogue.def; run\n"
                  << "  element_list --write " << path << "\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << parts.before << wanted << parts.after;
    out.close();
    if (!out) {
        std::cerr << path << ": cannot write\n";
        return 2;
    }
    return 0;
}
