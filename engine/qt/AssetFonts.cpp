/*
 * Registers the .ttf, .otf and .ttc files of the fonts folder with Qt's font database. It keeps
 * the ids it got, so reload and destruction remove only those fonts.
 */
#include "AssetFonts.h"

#include <QDir>
#include <QFontDatabase>

namespace corvane::engine {

AssetFonts::AssetFonts(QString fontsFolder) : folder_(std::move(fontsFolder)) {}

AssetFonts::~AssetFonts() { removeAdded(); }

void AssetFonts::reload() {
  removeAdded();
  const QDir folder(folder_);
  const QStringList files =
      folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")},
                       QDir::Files, QDir::Name);
  for (const QString& file : files) {
    const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
    // A negative id means Qt could not load the file, which is then skipped.
    if (id >= 0) addedIds_.append(id);
  }
}

void AssetFonts::removeAdded() {
  for (const int id : std::as_const(addedIds_)) QFontDatabase::removeApplicationFont(id);
  addedIds_.clear();
}

}  // namespace corvane::engine
