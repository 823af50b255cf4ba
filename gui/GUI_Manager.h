// Tears down the whole toolkit at once: every element of every kind.
#pragma once

class GUI_Manager {
 public:
  // destroyAll() of every kind, in a fixed order. Dialogs still pointing at the elements must
  // not be run afterwards.
  static void destroyAllElements();
};
