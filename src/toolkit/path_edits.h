// The folder box and the file-name box: a text with a browse button that opens the folder
// or file dialog (through the dialog interface) and puts the choice into the text.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QToolButton;

class TPathEdit : public QWidget {
  Q_OBJECT

 public:
  std::string Text() const;
  void SetText(std::string_view text);  // fires OnChange when the text changes
  // The operator cannot type into the box; the browse button still works.
  void SetTypingAllowed(bool allowed);
  void SetColor(std::int32_t color);  // background of the text
  std::string InitialDir() const { return initialDir_; }
  void SetInitialDir(std::string_view dir) { initialDir_ = std::string(dir); }
  // Opens the browse dialog, as a click on the button does.
  void Browse();
  QLineEdit* Edit() const { return edit_; }
  QToolButton* Button() const { return button_; }

  std::function<void()> OnChange;  // every change of the text, by the operator or the program
  // After the browse dialog: the chosen path and whether the dialog was confirmed; the
  // handler may change both. The text takes the path when the action stays confirmed.
  std::function<void(std::string& name, bool& action)> OnAfterDialog;

 protected:
  explicit TPathEdit(QWidget* parent);
  virtual std::optional<std::string> RunDialog() = 0;

 private:
  QLineEdit* edit_;
  QToolButton* button_;
  std::string initialDir_;
};

class TDirectoryEdit : public TPathEdit {
  Q_OBJECT

 public:
  explicit TDirectoryEdit(QWidget* parent = nullptr) : TPathEdit(parent) {}

 protected:
  std::optional<std::string> RunDialog() override;
};

class TFilenameEdit : public TPathEdit {
  Q_OBJECT

 public:
  explicit TFilenameEdit(QWidget* parent = nullptr) : TPathEdit(parent) {}
  // "description|mask|..." as the design writes it.
  void SetFilter(std::string_view filter) { filter_ = std::string(filter); }

 protected:
  std::optional<std::string> RunDialog() override;

 private:
  std::string filter_;
};
