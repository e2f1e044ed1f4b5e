/*
 * Joins a text field and a browse button into one widget. A text change goes to OnChange. A click
 * goes through Browse to the subclass's RunDialog and then to OnAfterDialog; an accepted path
 * returns through SetText, so it fires OnChange too when it differs from the old text.
 */
#include "toolkit/path_edits.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "toolkit/colors.h"
#include "toolkit/dialogs.h"
#include "toolkit/errors.h"
#include "toolkit/qtext.h"

TPathEdit::TPathEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit), button_(new QToolButton) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  button_->setText("...");
  layout->addWidget(edit_);
  layout->addWidget(button_);
  // This is QObject's connect, not the guarded one of TForm, so both handlers call errors::Guarded
  // themselves. OnChange is tested at each change and can therefore be set after construction.
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (OnChange) errors::Guarded(OnChange);
  });
  connect(button_, &QToolButton::clicked, this, [this] { errors::Guarded([this] { Browse(); }); });
}

std::string TPathEdit::Text() const { return FromQ(edit_->text()); }

void TPathEdit::SetText(std::string_view text) { edit_->setText(ToQ(text)); }

void TPathEdit::SetTypingAllowed(bool allowed) { edit_->setReadOnly(!allowed); }

void TPathEdit::SetColor(std::int32_t color) {
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, ToQColor(color));
  edit_->setPalette(p);
}

void TPathEdit::Browse() {
  const std::optional<std::string> chosen = RunDialog();
  // After a cancel the handler gets the current text and a false action; if it sets the action to
  // true, the box takes the name it left.
  std::string name = chosen.value_or(Text());
  bool action = chosen.has_value();
  if (OnAfterDialog) OnAfterDialog(name, action);
  if (action) SetText(name);
}

std::optional<std::string> TDirectoryEdit::RunDialog() {
  // The current text serves as the starting folder only while no initial folder is set.
  return dialogs::ChooseFolder(InitialDir().empty() ? Text() : InitialDir());
}

std::optional<std::string> TFilenameEdit::RunDialog() {
  return dialogs::OpenFileName(dialogs::FileRequest{"", InitialDir(), filter_});
}
