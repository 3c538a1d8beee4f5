// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The results list's names, shortened at the end of the disc's name so that the track or item
// number behind it stays in view.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

// name as it fits in width: whole, or the part before its number ("-12.mpg", "-item0003.mpg")
// cut short with "…" and the number kept; its end alone when there is no room for more.
QString elidedName(const QString& name, const QFontMetrics& metrics, int width);

class NameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
