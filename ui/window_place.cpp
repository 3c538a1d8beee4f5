// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One axis at a time: pulled back in from the far edge, then never before the near one.
#include "window_place.h"

#include <algorithm>

namespace {
int inside(int designed, int length, int first, int available) {
    return std::max(first, std::min(designed, first + available - length));
}
} // namespace

QPoint placeInside(QPoint designed, QSize size, const QRect& available) {
    return {inside(designed.x(), size.width(), available.x(), available.width()),
            inside(designed.y(), size.height(), available.y(), available.height())};
}
