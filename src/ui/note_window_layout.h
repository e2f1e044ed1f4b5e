// The layout the two start notes (the hints and the what's-new window) share: the text
// fills the window, and below it stand the "do not show again" box on the left and the
// closing button on the right.
#pragma once

class QCheckBox;
class QPushButton;
class QWidget;

void LayOutNoteWindow(QWidget* window, QWidget* text, QCheckBox* box, QPushButton* closeButton);
