// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The number is what tells one file of a disc from the next: it is never what gets cut.
#include "name_delegate.h"

#include <QApplication>
#include <QStyle>

QString elidedName(const QString& name, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const qsizetype dash = name.lastIndexOf('-');
    const QString tail = dash > 0 ? name.mid(dash) : QString();
    if (tail.isEmpty())
        return metrics.elidedText(name, Qt::ElideRight, width);
    const int room = width - metrics.horizontalAdvance(tail);
    // Too narrow for the number behind even a "…": the end of the name, number first kept.
    if (room < metrics.horizontalAdvance(QStringLiteral("…")))
        return metrics.elidedText(name, Qt::ElideLeft, width);
    return metrics.elidedText(name.left(dash), Qt::ElideRight, room) + tail;
}

void NameDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || option->rect.isEmpty())
        return;
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    // The style's margins around the picture and the text, which its own elision leaves too.
    const int margin =
        style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    int room = option->rect.width() - 4 * margin;
    if (option->features & QStyleOptionViewItem::HasDecoration)
        room -= option->decorationSize.width() + 2 * margin;
    option->text = elidedName(option->text, option->fontMetrics, room);
}
