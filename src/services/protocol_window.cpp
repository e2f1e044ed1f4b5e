/*
 * Shows protocol lines in a memo and prints them through the toolkit's printer. The three menu
 * items print the memo, clear it or close the window. PrintProtocol opens the job first, because
 * the layout measures its fonts on the job's own canvas, then draws the steps it gets back.
 */
#include "services/protocol_window.h"

#include <QHideEvent>
#include <QVBoxLayout>

#include "platform/text.h"
#include "services/protocol_print.h"
#include "toolkit/qtext.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : TForm(parent) {
  SetCaption("Протокол ошибок"_w);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(544, 375);

  MainMenu1 = new QMenuBar(this);
  N1 = AddMenuItem(MainMenu1, "Печать"_w);
  N3 = AddMenuItem(MainMenu1, "Очистить список"_w);
  N2 = AddMenuItem(MainMenu1, "Выход"_w);

  Memo1 = new TMemo(this);
  TFont font;
  font.Name = "Courier New";
  font.Size = 8;  // 11 pixels high at 96 pixels per inch
  Memo1->SetFont(font);
  Memo1->SetWordWrap(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->SetLines({"Memo1"});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);

  N1->OnClick = [this] { N1Click(); };
  N3->OnClick = [this] { N3Click(); };
  N2->OnClick = [this] { N2Click(); };
}

void TForm13::ShowWithCaption(std::string_view caption) {
  // Only the first call since the last close stores the caption. Two calls in a row, with "A" and
  // then "B", still bring back the original caption and not "A".
  if (!formerCaption_) formerCaption_ = Caption();
  SetCaption(caption);
  Show();
}

void TForm13::N1Click() { PrintProtocol(Memo1->Lines(), Portrait == 1, Printer()); }

void TForm13::N3Click() { Memo1->Clear(); }

void TForm13::N2Click() { Close(); }

void TForm13::hideEvent(QHideEvent* e) {
  TForm::hideEvent(e);
  // A spontaneous hide comes from the window system, such as minimising; the caption must outlast
  // it, so only a hide by the program restores it.
  if (!e->spontaneous() && formerCaption_) {
    SetCaption(*formerCaption_);
    formerCaption_.reset();
  }
}

void PrintProtocol(const std::vector<std::string>& lines, bool portrait, TPrinter& printer) {
  const ProtocolPrintFont font = ProtocolStartFont(portrait);
  printer.Orientation = portrait ? poPortrait : poLandscape;
  printer.Canvas().Font.Name = font.name;
  printer.Canvas().Font.Size = font.size;
  printer.BeginDoc();
  try {
    TCanvas& page = printer.Canvas();
    // Each step below sets the size it prints in, so the layout may leave any size behind.
    const auto inSize = [&page](int size) -> TCanvas& {
      page.Font.Size = size;
      return page;
    };
    const ProtocolPage layout{
        printer.PageWidth(), printer.PageHeight(), [&inSize](int size) { return inSize(size).FontHeight(); },
        [&inSize](int size) { return inSize(size).TextHeight({}); },
        [&inSize](int size, std::string_view text) { return inSize(size).TextWidth(text); }};
    // The whole layout is computed before the loop draws its first step, so measuring never
    // changes the font between two drawn lines.
    for (const ProtocolPrintStep& step : LayOutProtocolPrint(lines, font.size, layout)) {
      page.Font.Size = step.fontSize;
      if (step.kind == ProtocolPrintStep::NewPage)
        printer.NewPage();
      else
        page.TextOut(ProtocolPrintLeft, step.y, step.text);
    }
  } catch (...) {
    printer.EndDoc();
    throw;
  }
  printer.EndDoc();
}
