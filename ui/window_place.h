// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: its designed place, unless that would put part of it off the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The frame's corner as the window was designed.
inline constexpr QPoint kDesignedPlace{321, 212};

// The corner for a window of size: designed when the whole window fits in available (the
// screen less its panels) there, else moved just as far as it must be to fit; available's
// corner when the window is larger than available. A small screen, or one scaled to 150% at
// 144 DPI, leaves less room than the design had.
QPoint placeInside(QPoint designed, QSize size, const QRect& available);
