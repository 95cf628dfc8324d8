// The use counters between the desk and the counter store: loaded on every
// activation of the desk, saved on every deactivation.

#include "desk/pul.h"

namespace zormia {

std::string Pul::FormActivate() {
    if (!store_) return {};
    const CounterStore::LoadResult result = store_->load(counters());
    if (result.loaded) ShowCounters();
    return result.error;
}

std::string Pul::FormDeactivate() {
    return SaveCounters();
}

// Each counter to its own display.
void Pul::ShowCounters() {
#define COUNTER(name, display) display.setValue(name);
#include "desk/variables.def"
}

std::string Pul::SaveCounters() {
    if (!store_) return {};
    return store_->save({
#define COUNTER(name, display) name,
#include "desk/variables.def"
    });
}

}  // namespace zormia
