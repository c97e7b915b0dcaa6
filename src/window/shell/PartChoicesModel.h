#pragma once

#include <QAbstractListModel>

#include "window/shell/PartChoices.h"

/// The part chooser's list as an item model over PartChoices: one row per entry, its text for
/// the display and edit roles, made when asked for. An entry without text (blank or empty) is
/// named "(empty)" for assistive technology (the accessible text role), in the language shown
/// then. Read only: rows are neither inserted nor edited through the model.
class PartChoicesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PartChoicesModel(QObject *parent = nullptr);

    /// Shows `entries` in place of the rows shown (a reset of the model).
    void SetEntries(PartChoices entries);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    PartChoices m_entries;
};
