#pragma once
// The "Justificatifs" tab of the accounting screen: the supporting documents (images, each
// with a title) of the month the ledger shows, as a gallery of tiles, newest first. The user
// adds one from an image file and a title, and deletes one after a confirmation. The images
// live in the object storage under accounting_proofs/<user>/<year>/<month>/, each described by
// a record of the collection accounting_proofs. GUI thread only.
//
// Loads are never cancelled; when several run at once only the one started last is applied,
// so the gallery always ends on the month chosen last. An upload takes the user, year and month
// when it starts, so its image and its record land in one month even if the user moves on.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

namespace corvane::app {

class DesktopComptabiliteScreenState;
class JustificatifsGrid;

class JustificatifsGallery : public QWidget {
  Q_OBJECT

 public:
  // Loads the month shown by `state` at once and again whenever it changes month or year.
  explicit JustificatifsGallery(DesktopComptabiliteScreenState* state, QWidget* parent = nullptr);

  const QList<QVariantMap>& justificatifs() const { return _justificatifs; }
  bool isLoadingJustificatifs() const { return _isLoadingJustificatifs; }
  // Null while loading or when the month has no documents.
  JustificatifsGrid* grid() const { return _grid; }

  QCoro::Task<> _loadJustificatifs();
  QCoro::Task<> _uploadJustificatif();
  QCoro::Task<> _deleteJustificatif(QString id, QString storagePath);

 private:
  void _buildJustificatifsGallery();
  QWidget* buildCountRow();
  QWidget* buildEmptyBox();
  JustificatifsGrid* buildGrid();
  void setLoading(bool loading);

  DesktopComptabiliteScreenState* _state = nullptr;
  QList<QVariantMap> _justificatifs;
  bool _isLoadingJustificatifs = false;
  // Which month `_justificatifs` belongs to.
  int _shownYear = 0;
  QString _shownMonth;
  // Counts the loads started; only the latest one applies its result.
  int _loadsStarted = 0;
  QVBoxLayout* _layout = nullptr;
  QWidget* _content = nullptr;
  JustificatifsGrid* _grid = nullptr;
};

}  // namespace corvane::app
