#pragma once
// The font files shipped in the assets' fonts folder, as application fonts of Qt. UI thread only.

#include <QList>
#include <QString>

namespace corvane::engine {

class AssetFonts {
 public:
  explicit AssetFonts(QString fontsFolder);
  // Removes the fonts this object added.
  ~AssetFonts();
  AssetFonts(const AssetFonts&) = delete;
  AssetFonts& operator=(const AssetFonts&) = delete;

  // Drops the fonts added by the previous reload and adds every font file of the folder again,
  // so that a file replaced on disk is read afresh.
  void reload();

 private:
  void removeAdded();

  QString folder_;
  QList<int> addedIds_;
};

}  // namespace corvane::engine
