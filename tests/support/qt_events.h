// Lets queued window-system events (activation, focus, timers) arrive before a test looks.
#pragma once

void Settle();
