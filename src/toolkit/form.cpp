#include "toolkit/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include "toolkit/busy.h"
#include "toolkit/qtext.h"

namespace {
// The form that was activated last; a form that is activated decides by this one. Message
// boxes and common dialogs do not count: the focus coming back from them finds the form
// itself here.
QPointer<TForm> g_lastActivated;
}  // namespace

TForm::TForm(QWidget* parent) : QDialog(parent) {}

int TForm::ShowModal() {
  shownModeless_ = false;
  return exec();
}

void TForm::Show() {
  shownModeless_ = true;
  JoinRunningModalWindow();
  show();
  raise();
  activateWindow();
}

// A modal window blocks every window that is not its own, also those shown after it opened;
// the system blocks only the windows that existed then. A window shown modeless while a modal
// one runs therefore becomes a transient window of that one, so that it takes mouse and keys.
void TForm::JoinRunningModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == this) return;
  winId();  // makes the window-system windows that carry the link
  modal->winId();
  QWindow* own = windowHandle();
  if (own->isAncestorOf(modal->windowHandle(), QWindow::IncludeTransients)) return;  // the modal one is ours
  own->setTransientParent(modal->windowHandle());
}

void TForm::Close() { close(); }

std::string TForm::Caption() const { return FromQ(windowTitle()); }

void TForm::SetCaption(std::string_view caption) { setWindowTitle(ToQ(caption)); }

void TForm::SetDefaultButton(QPushButton* button) {
  defaultButton_ = button;
  button->setDefault(true);
}

void TForm::RunFormActivate() {
  errors::Guarded([this] { FormActivate(); });
}

bool TForm::event(QEvent* e) {
  const bool result = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) {
    const TForm* previous = g_lastActivated.data();
    g_lastActivated = this;
    if (busy::Working()) return result;  // the handler would touch the data the work uses
    const bool firstActivation = awaitingFirstActivation_;
    awaitingFirstActivation_ = false;
    if (firstActivation || (previous != nullptr && previous != this && previous->shownModeless_)) RunFormActivate();
  }
  return result;
}

void TForm::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    awaitingFirstActivation_ = true;
    QWidget* active = QApplication::activeWindow();
    opener_ = active != this ? active : nullptr;
  }
  QDialog::showEvent(e);
}

void TForm::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (e->spontaneous()) return;
  awaitingFirstActivation_ = false;
  // As the system does, the focus goes back to the window this one was opened from, unless
  // another window has taken it meanwhile.
  QWidget* active = QApplication::activeWindow();
  if ((active == nullptr || active == this) && opener_ && opener_->isVisible()) opener_->activateWindow();
}

void TForm::keyPressEvent(QKeyEvent* e) {
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && e->key() == Qt::Key_Escape) {
    QWidget::keyPressEvent(e);  // not handled: the window stays open
    return;
  }
  // A focused button has taken its Enter already; QDialog would press the first button.
  if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) defaultButton_->click();
    return;
  }
  QDialog::keyPressEvent(e);
}
