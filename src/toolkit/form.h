// The base of every window: a QDialog that behaves as the design's forms do.
//  - FormCreate runs once, right after the window is built (CreateForm).
//  - FormActivate runs when the window is shown and becomes active, and when the focus comes
//    back to it from a window of the program that was shown modeless (Show). It does not run
//    when a modal window it opened (ShowModal, a message box, a common dialog) closes, nor
//    when the focus comes back from another program, nor while long work runs
//    (busy::RunWorking).
//  - Escape does not close a window; Enter clicks the focused button, else the button made
//    the default by SetDefaultButton, else nothing.
//  - connect() inside a form wires a handler so that an exception it raises shows the
//    standard error box and ends the handler.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "toolkit/errors.h"

class TForm : public QDialog {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // Shows the window modally and returns when it has closed, with its QDialog result.
  int ShowModal();
  // Shows the window beside the others without blocking them.
  void Show();
  void Close();

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  // The button that Enter clicks when the focus is on a control that is not a button.
  void SetDefaultButton(QPushButton* button);

  virtual void FormCreate() {}
  virtual void FormActivate() {}

  // Wires a signal to a handler of a form (a member function or any callable); the handler
  // may take the signal's arguments or none. The handler runs guarded.
  template <typename Sender, typename Signal, typename Receiver, typename Handler>
  static QMetaObject::Connection connect(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](const auto&... args) {
      errors::Guarded([&] { CallHandler(receiver, handler, args...); });
    });
  }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  template <typename Receiver, typename Handler, typename... Args>
  static void CallHandler(Receiver* receiver, const Handler& handler, const Args&... args) {
    if constexpr (std::is_invocable_v<const Handler&, Receiver*, const Args&...>)
      std::invoke(handler, receiver, args...);
    else if constexpr (std::is_invocable_v<const Handler&, const Args&...>)
      std::invoke(handler, args...);
    else if constexpr (std::is_invocable_v<const Handler&, Receiver*>)
      std::invoke(handler, receiver);
    else
      std::invoke(handler);
  }

  void RunFormActivate();

  void JoinRunningModalWindow();
  bool shownModeless_ = false;    // how the window was last shown
  bool awaitingFirstActivation_ = false;
  QPointer<QWidget> opener_;      // the window that was active when this one was shown
  QPointer<QPushButton> defaultButton_;
};

// Creates a form of class T, sets the window's global pointer to it, and runs its
// FormCreate (guarded), as the program's start creates each window.
template <typename T, typename... Args>
T* CreateForm(T*& global, Args&&... args) {
  global = new T(std::forward<Args>(args)...);
  errors::Guarded([&] { global->FormCreate(); });
  return global;
}
