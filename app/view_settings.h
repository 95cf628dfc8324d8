#pragma once
// How the trainee last left the desk's view: its zoom, kept per user in
// $XDG_CONFIG_HOME/zormia/view.conf (~/.config/zormia/view.conf when the
// variable is unset, empty or relative), a settings file of its own beside the
// counter store and apart from it. Only the window program reads and writes it;
// zormia-script always starts at 100 %.

#include <QString>

namespace zormia {

class PulWindow;

// The file as the environment gives it now.
QString viewSettingsPath();

// The zoom saved last, in per cent (50..400), or 100 when none was saved or the
// file holds no usable number.
int savedZoomPercent();
// Saves `percent` at once. A folder the save creates is readable and writable
// by its owner only, as the counter store's are. False when it could not be
// written.
bool saveZoomPercent(int percent);

// Applies the saved zoom to the desk and saves every zoom the trainee chooses
// from now on.
void rememberZoom(PulWindow& desk);

}  // namespace zormia
