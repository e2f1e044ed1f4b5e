// Long work that keeps the windows alive: the work runs on a worker thread while the event
// loop goes on, so that every window stays painted and a busy animation keeps moving.
// Meanwhile the operator can touch nothing: the controls of every window are disabled
// except the indicator that shows the work going on, and no window closes. The work may
// therefore use the program's data, but no widget; a window that repaints from that data
// meanwhile may show it half-filled until the caller refills it after the work.
// Nothing ends the process under the work: exit() called meanwhile (Qt calls it from the
// event loop when the display connection breaks) waits for the work to end before it
// destroys anything built before the first work began. The work therefore uses no static
// that is first built later, such as a function's static first reached inside the work.
#pragma once

#include <functional>

class QWidget;

namespace busy {

// Runs work to its end as above. An exception it raises is raised again here, on the UI
// thread, so that it ends the handler with the standard error box as any other.
void RunWorking(QWidget* indicator, const std::function<void()>& work);

// Whether RunWorking is running; a window's activation handler waits for the next activation
// meanwhile (it would touch the data the work uses).
bool Working();

// From inside the work: has the UI thread run a step that shows its progress in a control.
// Steps run in the order posted, all before RunWorking returns; the work does not wait.
void OnUiThread(std::function<void()> step);

}  // namespace busy
