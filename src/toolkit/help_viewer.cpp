/*
 * Shows a help file in a single viewer window, which is built on the first call and then reused
 * with a new caption and text.
 */
#include "toolkit/help_viewer.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/form.h"
#include "toolkit/qtext.h"

namespace help {

namespace {

class THelpViewer : public TForm {
 public:
  THelpViewer() : text(new QTextBrowser) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    resize(640, 480);
  }
  QTextBrowser* text;
};

THelpViewer* g_viewer = nullptr;

}  // namespace

void ShowContents(std::string_view helpFile) {
  // Read first: a file that cannot be read raises before the window is created or changed.
  const std::string content = files::ReadFileBytes(helpFile);
  if (g_viewer == nullptr) g_viewer = new THelpViewer;
  g_viewer->SetCaption(files::ExtractFileName(helpFile));
  // The first byte alone decides: "<p>" is set as HTML, while " <p>" with a leading space is shown
  // as plain text.
  if (!content.empty() && content.front() == '<')
    g_viewer->text->setHtml(ToQ(content));
  else
    g_viewer->text->setPlainText(ToQ(content));
  g_viewer->Show();
}

QTextBrowser* ViewerText() { return g_viewer != nullptr ? g_viewer->text : nullptr; }

}  // namespace help
