// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: the designed place, moved inside the screen when it does not fit, as
// on a 1366 x 768 laptop screen scaled to 150% (144 DPI), which leaves 911 x 512 for it.
#include "Unit1.h"
#include "window_place.h"

#include <QScreen>
#include <QtTest>

class WindowPlaceTest : public QObject {
    Q_OBJECT

  private slots:
    void placeInside_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("room enough") << QRect(0, 0, 1280, 1024) << QPoint(321, 212);
        QTest::newRow("150% of 1366 x 768") << QRect(0, 0, 911, 512) << QPoint(321, 192);
        QTest::newRow("narrow and short") << QRect(0, 0, 640, 480) << QPoint(160, 160);
        QTest::newRow("a panel on top and left") << QRect(48, 300, 800, 400) << QPoint(321, 300);
        QTest::newRow("smaller than the window") << QRect(10, 20, 400, 300) << QPoint(10, 20);
    }
    void placeInside() {
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(::placeInside(kDesignedPlace, QSize(480, 320), available), place);
    }

    // The window itself, on the screen this test runs on: the 144 DPI laptop.
    void windowOpensInsideTheScreen() {
        TForm1 form;
        const QRect available = form.screen()->availableGeometry();
        QCOMPARE(available, QRect(0, 0, 911, 512));
        form.show();
        QVERIFY(available.contains(QRect(form.pos(), form.size())));
        QCOMPARE(form.pos(), QPoint(321, 192));
    }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
