#pragma once
// Qt's own texts in French, as the rest of the program speaks: the standard dialogs (the file
// picker, the print dialog, the print preview) and the toolkit's context menus. GUI thread only.

#include <QString>

namespace corvane::app {

class QtTranslations {
 public:
  QtTranslations() = delete;

  // The folder that the Qt in use keeps its translations in. A qt.conf beside the program points
  // it elsewhere, as a Windows installation does at the program's own folder.
  static QString defaultFolder();
  // Makes Qt's texts French from the catalogue in `folder`, in place of any installed before;
  // false, and Qt's texts left as they were, when the folder holds none.
  static bool installFrench(const QString& folder);
};

}  // namespace corvane::app
