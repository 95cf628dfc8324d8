#pragma once
// The state of the whole program as scripts name it: the clock, the active
// window, the store's messages, every interlocking variable, every timer, every
// element of the four windows and both menus. `dump` prints it, `expect` checks
// one key of it, and a recorded session ends with a check of every key, so both
// programs read it through this one piece.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/script/script_parser.h"
#include "desk/element_spec.h"
#include "desk/tile_set.h"

namespace zormia {

class Program;
class TimerRef;

// One key of the state, found once: reading it or comparing it with a value
// then looks nothing up by name. Where the key is a variable or an element of the
// desk it reads the variable or the element's state in place.
class StateProbe {
  public:
    StateValue read() const;
    // Whether the key holds `want` now (read() == want, without making a value).
    bool holds(const StateValue& want) const;

  private:
    friend class DeskState;
    enum class Kind { Flag, Number, Colour, Picture, Text, Timer, Other };
    Kind kind_ = Kind::Other;
    const void* at_ = nullptr;  // the bool, int32, Rgb, Picture, std::string or TimerRef
    std::function<StateValue()> other_;
};

class DeskState {
  public:
    explicit DeskState(Program& program) : program_(program) {}

    // The start window's clock shows the local time of day: the one key that a
    // replay of a session cannot reproduce.
    static constexpr const char* kClockKey = "START.Label3D3.caption";

    // The value of one key; nothing for an unknown key (or for a key of a window
    // the window program has not made yet, see state()).
    std::optional<StateValue> value(const std::string& key) const;
    // The key found once, to be read many times; nothing for an unknown key. It
    // stays valid as long as the program.
    std::optional<StateProbe> probe(const std::string& key) const;

    // Every key with its value, sorted by key. On screen the About and
    // description windows are made here if they were not yet: their keys belong
    // to the state whether or not the trainee has opened them.
    std::map<std::string, StateValue> state() const;

  private:
    Program& program_;
};

}  // namespace zormia
