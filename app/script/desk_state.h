#pragma once
// The state of the whole program as scripts name it: the clock, the active
// window, the store's messages, every interlocking variable, every timer, every
// element of the four windows and both menus. `dump` prints it, `expect` checks
// one key of it, and a recorded session ends with a check of every key, so both
// programs read it through this one piece.

#include <map>
#include <optional>
#include <string>

#include "app/script/script_parser.h"

namespace zormia {

class Program;

class DeskState {
  public:
    explicit DeskState(Program& program) : program_(program) {}

    // The start window's clock shows the local time of day: the one key that a
    // replay of a session cannot reproduce.
    static constexpr const char* kClockKey = "START.Label3D3.caption";

    // The value of one key; nothing for an unknown key (or for a key of a window
    // the window program has not made yet, see state()).
    std::optional<StateValue> value(const std::string& key) const;

    // Every key with its value, sorted by key. On screen the About and
    // description windows are made here if they were not yet: their keys belong
    // to the state whether or not the trainee has opened them.
    std::map<std::string, StateValue> state() const;

  private:
    Program& program_;
};

}  // namespace zormia
