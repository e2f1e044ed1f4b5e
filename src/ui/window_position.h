// Where a window of this area opens.
#pragma once

class QWidget;

// Puts a window, at its current size, in the middle of the primary screen.
void CentreOnScreen(QWidget* window);
