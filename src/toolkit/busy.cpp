#include "toolkit/busy.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace busy {

namespace {

bool g_working = false;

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
  loop.exec();
  worker.join();
  g_working = nested;
  if (error) std::rethrow_exception(error);
}

bool Working() { return g_working; }

void OnUiThread(std::function<void()> step) {
  QMetaObject::invokeMethod(qApp, std::move(step), Qt::QueuedConnection);
}

}  // namespace busy
