/*
 * Stacks the text above a row whose stretch keeps box and button at opposite ends; the window's
 * layout owns that row.
 */
#include "ui/note_window_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutNoteWindow(QWidget* window, QWidget* text, QCheckBox* box, QPushButton* closeButton) {
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(box);
  bottom->addStretch();
  bottom->addWidget(closeButton);
  layout->addLayout(bottom);
}
