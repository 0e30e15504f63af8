#pragma once
// The release grid as a table model over a ReleaseDraft: the draft's header
// row is the view's header (bold, legacy font, headings centred), every
// office one model row. The current row's serial carries the row mark; locked
// offices are struck through and red; released amounts light orange; search
// hits bold. Texts are made on demand, so a district's release costs no item per cell.
#include "release/releasedraft.h"

#include <QAbstractTableModel>
#include <QFont>

namespace hv::release {

// A colour as the grid stores it (0x00BBGGRR).
QColor gridColour(unsigned bgr);

class ReleaseGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReleaseGridModel(ReleaseDraft &draft, QObject *parent = nullptr);

    ReleaseDraft &draft() { return draft_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After the rows were rebuilt (a listing, a reload, an empty grid).
    void reload();
    // After cells, marks or bold hits changed.
    void cellsChanged();
    void rowChanged(int row);

private:
    ReleaseDraft &draft_;
    QFont cellFont_, boldFont_, struckFont_, headerFont_;
};

} // namespace hv::release
