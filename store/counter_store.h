#pragma once
// Where the ten use counters are kept between runs. The desk loads them on every
// activation and saves them on every deactivation; the medium is the store's own
// business (a per-user file for the program, memory in tests).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zormia {

// The use counters: their value names, which are the counters' own names, in the
// order in which they are read and written (the COUNTER rows of desk/variables.def).
inline constexpr std::array kCounterNames = {
#define COUNTER(name, display) std::string_view(#name),
#include "desk/variables.def"
};
inline constexpr std::size_t kCounterCount = kCounterNames.size();

class CounterStore {
  public:
    virtual ~CounterStore() = default;

    struct LoadResult {
        bool loaded = false;  // the key was there and every value was read
        std::string error;    // the message of a failed read, empty otherwise
    };
    // Opens the key without creating it; when it is there, reads the values in
    // order into *counters[i], each at once, and stops at the first that cannot be
    // read ("Failed to get data for '...'", "Invalid data type for '...'").
    virtual LoadResult load(const std::array<std::int32_t*, kCounterCount>& counters) = 0;

    // Opens or creates the key and writes all the values. Returns the message of a
    // refused write ("Failed to set data for '...'"), empty otherwise; a key that
    // cannot be opened or created is skipped silently.
    virtual std::string save(const std::array<std::int32_t, kCounterCount>& counters) = 0;
};

}  // namespace zormia
