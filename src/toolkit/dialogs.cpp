/*
 * Shows message boxes and the colour, file, folder and printer dialogs, and turns their Qt results
 * into the program's own values. The free functions at the end forward to the current provider,
 * which is the Qt one until SetProvider puts another in its place. Texts pass through ToQ and
 * FromQ on the way to and from Qt. A cancelled choice comes back as an empty optional, a cancelled
 * printer dialog as false.
 */
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/qtext.h"

namespace dialogs {

namespace {

std::string TypeCaption(MsgType type) {
  switch (type) {
    case MsgType::Information: return "Информация"_w;
    case MsgType::Warning: return "Предупреждение"_w;
    case MsgType::Error: return "Ошибка"_w;
    case MsgType::Confirmation: return "Подтверждение"_w;
    case MsgType::Custom: return ApplicationTitle();
  }
  // Reached only by a value outside the enumerators, which gets an empty caption.
  return {};
}

QMessageBox::Icon TypeIcon(MsgType type) {
  switch (type) {
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Custom: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

QString FileSystemFolder(std::string_view folder) {
  return QString::fromStdString(files::SystemPath(folder));
}

// "description|mask|..." as Qt's "description (mask mask)";;...
QString QtFilter(std::string_view filter) {
  // Descriptions stand at even indexes and their masks right after them, so
  // "Text|*.txt;*.doc|All|*.*" becomes "Text (*.txt *.doc);;All (*.*)". A last description without
  // a mask is dropped, and an empty filter gives an empty string.
  QStringList parts = ToQ(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i].trimmed() + " (" + parts[i + 1].split(';').join(' ') + ")";
  return out.join(";;");
}

class QtDialogs : public DialogProvider {
 public:
  MsgResult ShowMessage(const Message& message) override {
    QMessageBox box(TypeIcon(message.type), ToQ(message.caption), ToQ(message.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Buttons that are not added stay null, so the clicked button is tested for null before each
    // comparison; otherwise a box closed without a click would match one of them.
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (message.buttons == MsgButtons::Ok) {
      ok = box.addButton("OK", QMessageBox::AcceptRole);
      box.setDefaultButton(ok);
      // Esc and the window's close button count as OK here. In the Yes/No box Qt takes the single
      // NoRole button for this, so there they answer No.
      box.setEscapeButton(ok);
    } else {
      yes = box.addButton(ToQ("Да"_w), QMessageBox::YesRole);
      no = box.addButton(ToQ("Нет"_w), QMessageBox::NoRole);
      // Any default other than No puts Enter on the Yes button.
      box.setDefaultButton(message.defaultButton == MsgDefault::No ? no : yes);
    }
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == ok) return MsgResult::Ok;
    if (clicked != nullptr && clicked == yes) return MsgResult::Yes;
    if (clicked != nullptr && clicked == no) return MsgResult::No;
    return MsgResult::Cancel;
  }

  std::optional<ColorValue> ChooseColor(ColorValue initial) override {
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
  }

  std::optional<std::string> OpenFileName(const FileRequest& request) override {
    const QString name =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), ToQ(request.title),
                                     FileSystemFolder(request.initialDir), QtFilter(request.filter));
    if (name.isEmpty()) return std::nullopt;
    return FromQ(name);
  }

  std::optional<std::string> ChooseFolder(std::string_view initialDir) override {
    const QString name = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(),
                                                           FileSystemFolder(initialDir));
    if (name.isEmpty()) return std::nullopt;
    return FromQ(name);
  }

  bool PrintDialog() override {
    QPrinter printer;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }

  bool PrinterSetupDialog() override {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }
};

QtDialogs g_qtDialogs;
// Never null, so the functions below call through it without a check.
DialogProvider* g_provider = &g_qtDialogs;

}  // namespace

MsgResult MessageDlg(std::string_view text, MsgType type, MsgButtons buttons, MsgDefault defaultButton) {
  return g_provider->ShowMessage(Message{type, std::string(text), buttons, TypeCaption(type), defaultButton});
}

void ShowMessage(std::string_view text) { MessageDlg(text, MsgType::Custom, MsgButtons::Ok); }

// Takes the application's title as caption where MessageDlg would put the type's, and so builds
// the Message itself.
void ShowErrorBox(std::string_view text) {
  g_provider->ShowMessage(Message{MsgType::Error, std::string(text), MsgButtons::Ok, ApplicationTitle()});
}

std::optional<ColorValue> ChooseColor(ColorValue initial) { return g_provider->ChooseColor(initial); }

std::optional<std::string> OpenFileName(const FileRequest& request) {
  return g_provider->OpenFileName(request);
}

std::optional<std::string> ChooseFolder(std::string_view initialDir) {
  return g_provider->ChooseFolder(initialDir);
}

bool PrintDialog() { return g_provider->PrintDialog(); }

bool PrinterSetupDialog() { return g_provider->PrinterSetupDialog(); }

// Read anew at each call, so a later change of the display name shows in the next box.
std::string ApplicationTitle() { return FromQ(QGuiApplication::applicationDisplayName()); }

// The provider is not owned: it must outlive its use here, or be replaced first. Null brings the
// Qt dialogs back.
void SetProvider(DialogProvider* provider) { g_provider = provider != nullptr ? provider : &g_qtDialogs; }

}  // namespace dialogs
