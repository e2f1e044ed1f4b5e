#include "toolkit/busy.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace busy {

namespace {

bool g_working = false;

// The workers of the RunWorking calls under way, the innermost last (UI thread only).
std::vector<std::thread*> g_workers;

// An exit handler: exit() called while RunWorking waits for its worker lets the work end,
// and write whole what it was writing, before anything the work uses is destroyed.
void JoinWorkersAtExit() {
  for (std::thread* worker : g_workers) worker->join();
}

// exit() runs the exit handlers and the destructors of statics in the reverse order of
// their registration and construction. Registered when work first begins, the join comes
// before the destruction of all that is built by then: every global of the program, the
// application and what Qt has built for it. (main() cannot return meanwhile: RunWorking
// runs inside the event loop that main() waits for.)
void JoinWorkersAtExitOnce() {
  [[maybe_unused]] static const bool registered = std::atexit(JoinWorkersAtExit) == 0;
}

// Whether widget is the indicator or holds it, also across window boundaries.
bool Holds(const QWidget* widget, const QWidget* indicator) {
  for (const QWidget* w = indicator; w != nullptr; w = w->parentWidget())
    if (w == widget) return true;
  return false;
}

// Disables the controls of every window except the indicator and the widgets that hold it,
// and gives them and the focus back as they were.
class ControlsDisabled {
 public:
  explicit ControlsDisabled(QWidget* indicator) : focus_(QApplication::focusWidget()) {
    if (focus_) focus_->clearFocus();  // else the focus would move on to the indicator
    for (QWidget* window : QApplication::topLevelWidgets()) DisableAllBut(window, indicator);
  }
  ~ControlsDisabled() {
    for (const QPointer<QWidget>& widget : disabled_)
      if (widget) widget->setEnabled(true);
    if (focus_ && focus_->isEnabled()) focus_->setFocus();
  }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  void DisableAllBut(QWidget* widget, const QWidget* indicator) {
    if (widget == indicator) return;
    if (Holds(widget, indicator)) {
      for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        DisableAllBut(child, indicator);
    } else if (widget->isEnabled()) {
      widget->setEnabled(false);
      disabled_.emplace_back(widget);
    }
  }

  QPointer<QWidget> focus_;
  std::vector<QPointer<QWidget>> disabled_;
};

// Refuses every request to close a window while it is installed.
class CloseRefused : public QObject {
 public:
  CloseRefused() { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

void RunWorking(QWidget* indicator, const std::function<void()>& work) {
  JoinWorkersAtExitOnce();
  const bool nested = std::exchange(g_working, true);
  const ControlsDisabled disabled(indicator);
  const CloseRefused closeRefused;
  QEventLoop loop;
  std::exception_ptr error;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  g_workers.push_back(&worker);
  loop.exec();
  g_workers.pop_back();
  worker.join();
  g_working = nested;
  if (error) std::rethrow_exception(error);
}

bool Working() { return g_working; }

void OnUiThread(std::function<void()> step) {
  QMetaObject::invokeMethod(qApp, std::move(step), Qt::QueuedConnection);
}

}  // namespace busy
